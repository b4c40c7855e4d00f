/*
 * Builds the notice that compares an analysis's scoring system with the library's, and plugs it
 * into the check that runs when an analysis opens. The dialog copies what it needs from both
 * models into its controls while it is constructed, then leaves through Finish, which stores the
 * check box before it ends the dialog. CRiskModelSyncPrompt registers itself as the current sync
 * dialog, creates a fresh dialog for each call and puts the earlier registration back when it is
 * destroyed.
 */
#include "riskscoring/ui/RiskModelSyncDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "riskscoring/FileTime.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelDifferences.h"
#include "riskscoring/ui/RSSPrevVersionsDlg.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SYNC_CHECK = 14;
constexpr int SETTING_SYNC_CHECK_SECURITY = 15;
constexpr int INFO_NAME = 0;
constexpr int INFO_DESCRIPTION = 3;
constexpr int VISIBLE_ROWS = 6;

QLineEdit *MakeField(QWidget *parent, int id, const QString &text)
{
    auto *field = new QLineEdit(text, parent);
    SetControlId(field, id);
    SetReadOnlyLook(field);
    // With the cursor at the start, a text too long for the field shows its beginning; the tooltip
    // carries the whole of it.
    field->setCursorPosition(0);
    field->setToolTip(PlainToolTip(text));
    return field;
}

// One copy's name, description and modification time, under its group's title.
QGroupBox *MakeVersionGroup(QWidget *parent, const QString &title, const CRiskModel &model, int firstId)
{
    auto *group = new QGroupBox(title, parent);
    auto *form = new QGridLayout(group);
    QString name, description;
    model.GetInfo(INFO_NAME, 1, 0, 0, &name);
    model.GetInfo(INFO_DESCRIPTION, 1, 0, 0, &description);
    const std::pair<const char16_t *, QString> rows[] = {{u"Name:", name},
        {u"Description:", description},
        {u"Last Modified:", FormatFileTimeText(model.GetLastModified())}};
    // Control ids are handed out in row order, so the three IDC constants of a group must stay
    // consecutive: from 1446 the name gets 1446, the description 1447 and the modification time
    // 1448. Adding or reordering rows shifts the ids.
    int id = firstId;
    int row = 0;
    for (const auto &[label, text] : rows) {
        form->addWidget(new QLabel(QString::fromUtf16(label), group), row, 0);
        QLineEdit *field = MakeField(group, id++, text);
        field->setMinimumWidth(CharsWidth(field, 40));
        form->addWidget(field, row++, 1);
    }
    form->setColumnStretch(1, 1);
    return group;
}

QLabel *Paragraph(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps Qt from reading anything in the paragraph as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    SetLineLength(label, PARAGRAPH_CHARS);
    return label;
}

} // namespace

CRiskModelSyncDlg::CRiskModelSyncDlg(const CRiskModel &analysisModel, const CRiskModel &libraryModel, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_differences(new QListWidget(this))
    , m_alwaysCheck(
          new QCheckBox(u"&Always check for risk scoring system synchronization when opening analysis files"_s, this))
{
    setWindowTitle(u"Risk Scoring System Synchronization"_s);
    SetControlId(m_differences, IDC_DIFFERENCES);
    SetControlId(m_alwaysCheck, IDC_ALWAYS_CHECK);
    CSettingsStore &settings = GetSettingsStore();
    // The setting is a number; any value but 0 ticks the box.
    m_alwaysCheck->setChecked(settings.GetNumber(SETTING_SYNC_CHECK) != 0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Paragraph(this,
        u"The Risk Scoring System used for this analysis file also exists in the local library. However, the "
        "scoring systems are not identical."_s));
    auto *versions = new QHBoxLayout;
    versions->addWidget(MakeVersionGroup(this, u"Document Version"_s, analysisModel, IDC_DOCUMENT_NAME));
    versions->addWidget(MakeVersionGroup(this, u"Library Version"_s, libraryModel, IDC_LIBRARY_NAME));
    layout->addLayout(versions);

    layout->addWidget(Paragraph(this,
        u"You may wish to review the differences summarized below and, as appropriate, review the scoring "
        "systems in greater detail and synchronize them via the Risk Scoring Systems tab of the Properties "
        "dialog."_s));
    auto *summaryLabel = new QLabel(u"&Difference Summary"_s, this);
    summaryLabel->setBuddy(m_differences);
    layout->addWidget(summaryLabel);
    // A second setting decides whether security differences are asked for; it has no control in
    // this dialog.
    const bool security = settings.GetNumber(SETTING_SYNC_CHECK_SECURITY) != 0;
    for (const unsigned message : RiskModelDifferenceRows(analysisModel, libraryModel, security))
        m_differences->addItem(LoadResString(message));
    m_differences->setSelectionMode(QAbstractItemView::NoSelection);
    // Leaves room for six rows at one and a half line heights each: with a font height of 16 that
    // is 6 * 16 * 3 / 2 = 144 pixels. The stretch factor lets the list grow beyond it.
    m_differences->setMinimumHeight(VISIBLE_ROWS * m_differences->fontMetrics().height() * 3 / 2);
    layout->addWidget(m_differences, 1);

    layout->addWidget(m_alwaysCheck);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(u"OK"_s, this);
    SetControlId(ok, 1);
    ok->setDefault(true);
    ok->setFocus();
    auto *properties = new QPushButton(u"Proper&ties..."_s, this);
    SetControlId(properties, IDC_PROPERTIES);
    auto *help = new QPushButton(u"&Help"_s, this);
    SetControlId(help, 1176);
    for (QPushButton *button : {ok, properties, help})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { Finish(QDialog::Accepted); });
    // The button's own id becomes the result of exec(), so the caller can tell "Properties..."
    // (1310) from OK (QDialog::Accepted, 1).
    connect(properties, &QPushButton::clicked, this, [this] { Finish(IDC_PROPERTIES); });
}

QStringList CRiskModelSyncDlg::GetDifferenceTexts() const
{
    QStringList texts;
    for (int k = 0; k < m_differences->count(); ++k)
        texts.append(m_differences->item(k)->text());
    return texts;
}

void CRiskModelSyncDlg::Finish(int result)
{
    const int check = m_alwaysCheck->isChecked() ? 1 : 0;
    // The store takes a number or a text by pointer; the text pointer stays null for a numeric
    // setting.
    GetSettingsStore().SetValue(SETTING_SYNC_CHECK, &check, nullptr);
    done(result);
}

// Registration happens during construction, and the dialog registered before is remembered without
// being owned. Prompts that overlap must be destroyed in reverse order of creation, or a
// destructor would register one that is already gone.
CRiskModelSyncPrompt::CRiskModelSyncPrompt(QWidget *parent)
    : m_parent(parent)
    , m_previous(InstallRiskModelSyncDialog(this))
{
}

CRiskModelSyncPrompt::~CRiskModelSyncPrompt()
{
    InstallRiskModelSyncDialog(m_previous);
}

int CRiskModelSyncPrompt::Run(const CRiskModel &analysisModel, const CRiskModel &libraryModel)
{
    // The active window is looked up at each call, not at construction, so a prompt made without a
    // parent still appears over the window in use at that moment.
    CRiskModelSyncDlg dialog(analysisModel, libraryModel, m_parent ? m_parent : QApplication::activeWindow());
    return dialog.exec();
}

int CRiskModelSyncPrompt::RunPreviousVersions()
{
    CRSSPrevVersionsDlg dialog(m_parent ? m_parent : QApplication::activeWindow());
    return dialog.exec();
}
