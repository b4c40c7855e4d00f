#include "app/options/ui/OptionsSpellingPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "spelling/SpellingManager.h"
#include "spelling/SpellingOptionsPanel.h"
#include "ui/DataExchange.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

COptionsSpellingPage::COptionsSpellingPage(SOptionsValues &values, CSpellingManager &manager, QWidget *parent)
    : COptionsPage(IDD, u"Spelling"_s, values, parent)
    , m_manager(manager)
    , m_panel(new CSpellingOptionsPanel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    auto *row = new QHBoxLayout;
    auto *dictionaries = new QPushButton(u"User Dictionaries..."_s, this);
    SetControlId(dictionaries, IDC_USER_DICTIONARIES);
    row->addWidget(dictionaries);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(dictionaries, &QPushButton::clicked, this, [this] { m_manager.EditUserDictionaries(this); });
}

void COptionsSpellingPage::OnInitDialog()
{
    // The language the engine checks with now, among the installed ones; without one the sheet leaves
    // the engine's options alone.
    m_values.spelling.initialLanguage = m_values.spelling.language = m_manager.FindCurrentLanguage();
    COptionsPage::OnInitDialog();
}

void COptionsSpellingPage::DoDataExchange(CDataExchange &dx)
{
    if (dx.IsSaving())
        m_panel->Save(m_values.spelling);
    else
        m_panel->Load(m_values.spelling, m_manager);
}
