#include "spelling/SpellingOptionsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "spelling/SpellingManager.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SOptionControl
{
    int id;
    const char *text;
};

// In the order of SSpellingOptions::kBits.
constexpr SOptionControl kOptionControls[] = {
    {1021, "Ignore &capitalized words (e.g., Canada)"},
    {1028, "Ignore words in all UPPERCASE (e.g., ASAP)"},
    {1025, "I&gnore words that include &numbers (e.g., Win98)"},
    {1044, "Ignore words with mi&xed case (e.g., SuperBase)"},
    {1046, "&Ignore Internet addresses (e.g., www.example.com)"},
    {1022, "Report &doubled words (e.g., the the)"},
    {1041, "Cas&e sensitive"},
    {1042, "&Phonetic suggestions (English only)"},
    {1045, "&Typographical suggestions"},
    {1043, "Suggest sp&lit words"},
};
static_assert(std::size(kOptionControls) == SSpellingOptions::kBits.size());

} // namespace

CSpellingOptionsPanel::CSpellingOptionsPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *checks = new QGridLayout;
    for (size_t k = 0; k < SSpellingOptions::kBits.size(); ++k) {
        m_bits[k] = new QCheckBox(QString::fromLatin1(kOptionControls[k].text), this);
        m_bits[k]->setProperty("id", kOptionControls[k].id);
        // Ignore options on the left, report and suggestion options on the right.
        checks->addWidget(m_bits[k], int(k < 5 ? k : k - 5), k < 5 ? 0 : 1);
    }
    m_autoCorrect = new QCheckBox(u"A&uto correct"_s, this);
    m_autoCorrect->setProperty("id", IDC_SPELLOPT_AUTO_CORRECT);
    checks->addWidget(m_autoCorrect, 5, 1);

    auto *depthBox = new QGroupBox(u"Suggestions"_s, this);
    auto *depthLayout = new QHBoxLayout(depthBox);
    const char *depthTexts[] = {"&Fast but less accurate", "&Moderately fast and accurate", "Slo&w but accurate"};
    for (int k = 0; k < 3; ++k) {
        m_depth[k] = new QRadioButton(QString::fromLatin1(depthTexts[k]), depthBox);
        m_depth[k]->setProperty("id", IDC_SPELLOPT_FAST + k);
        depthLayout->addWidget(m_depth[k]);
    }

    m_language = new QComboBox(this);
    m_language->setProperty("id", IDC_SPELLOPT_LANGUAGE);
    auto *languageLabel = new QLabel(u"Main Dictionar&y language:"_s, this);
    languageLabel->setBuddy(m_language);
    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(m_language, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(checks);
    layout->addWidget(depthBox);
    layout->addLayout(languageRow);
}

void CSpellingOptionsPanel::Load(const SSpellingOptions &options, const CSpellingManager &manager)
{
    for (size_t k = 0; k < SSpellingOptions::kBits.size(); ++k)
        m_bits[k]->setChecked(options.bits[k] != 0);
    m_autoCorrect->setChecked(options.autoCorrect != 0);
    m_depth[SSpellingOptions::DepthChoice(options.minSuggestDepth)]->setChecked(true);
    m_language->clear();
    for (const auto &language : manager.GetLanguages()) {
        if (language->IsInstalled())
            m_language->addItem(language->GetName(), QVariant::fromValue(static_cast<const void *>(language.get())));
    }
    m_language->model()->sort(0);
    m_language->setCurrentIndex(
        options.language ? m_language->findData(QVariant::fromValue(static_cast<const void *>(options.language))) : -1);
}

void CSpellingOptionsPanel::Save(SSpellingOptions &options) const
{
    for (size_t k = 0; k < SSpellingOptions::kBits.size(); ++k)
        options.bits[k] = m_bits[k]->isChecked() ? 1 : 0;
    options.autoCorrect = m_autoCorrect->isChecked() ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        if (m_depth[k]->isChecked())
            options.minSuggestDepth = SSpellingOptions::DepthOfChoice(k);
    }
    if (m_language->currentIndex() >= 0)
        options.language = static_cast<const CSpellingLanguage *>(m_language->currentData().value<const void *>());
}
