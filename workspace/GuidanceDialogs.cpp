/*
 * Builds four modal guidance dialogs in code: two about the number of task-hazard pairs in an
 * assessment and two plain notices. All share one frame, an icon beside a column of content with
 * an OK button below, which small helpers put together in that order. The two pair-count dialogs
 * differ just in the content record that they hand to their common base class. Their Show
 * functions run them and store a cleared always-show box in the settings. The notices merely
 * report the state of their box through IsAlwaysShow, so whoever opens them has to read it after
 * the dialog closes.
 */
#include "workspace/GuidanceDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/settings/SettingsStore.h"
#include "ui/DataExchange.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"
#include "ui/TextDrawing.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The settings 52 and 54 are the switches that RunSizeDialog turns off; 53 and 55 hold the pair
// thresholds quoted in the dialogs' first line.
constexpr int SETTING_OVER_ANALYSIS_WARNING = 52;
constexpr int SETTING_OVER_ANALYSIS_COUNT = 53;
constexpr int SETTING_SPEEDING_ALERT = 54;
constexpr int SETTING_SPEEDING_COUNT = 55;
constexpr int IDC_ADVICE = 1507;
constexpr int IDC_ADVICE_LINK = 1610;
constexpr int IDC_NOTICE_CHECK = 1242;
constexpr int IDC_FEEDBACK_LINK = 1927;
const QString kFeedbackPage = u"https://www.tarrowmere.com/quillestra/feedback"_s;

// An id of 0 leaves the label without a control id, which is enough for text that no other code
// has to find. The format is fixed to plain text, so that characters such as < or & in a message
// are not taken for markup.
QLabel *AddLabel(QWidget *parent, const QString &text, int id = 0)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (id)
        SetControlId(label, id);
    return label;
}

// The icon size is asked of the style, so that it matches the message boxes of the platform.
// Aligning it to the top keeps the icon beside the first line when the content is taller than the
// icon.
QLabel *IconLabel(QWidget *parent, QStyle::StandardPixmap icon)
{
    auto *label = new QLabel(parent);
    const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    label->setPixmap(parent->style()->standardIcon(icon, nullptr, parent).pixmap(size, size));
    label->setAlignment(Qt::AlignTop);
    return label;
}

QCheckBox *AddCheck(QWidget *parent, const QString &text, int id)
{
    auto *check = new QCheckBox(text, parent);
    SetControlId(check, id);
    return check;
}

// The button's own click is connected to accept(), so the box's accepted signal needs no
// connection of its own; connecting both would call accept() twice.
QDialogButtonBox *OkButton(QDialog *dialog, const QString &text)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(text, QDialogButtonBox::AcceptRole);
    SetControlId(ok, 1);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return buttons;
}

// The icon on the left, the content on its right; AddOkButton() puts the OK button under both once the
// content is there, so that Tab reaches it last.
QVBoxLayout *IconLayout(QDialog *dialog, QStyle::StandardPixmap icon)
{
    auto *outer = new QVBoxLayout(dialog);
    auto *row = new QHBoxLayout;
    row->addWidget(IconLabel(dialog, icon));
    auto *content = new QVBoxLayout;
    row->addLayout(content, 1);
    outer->addLayout(row, 1);
    return content;
}

// The cast is unchecked: the dialog's layout must be the vertical one that IconLayout made, so
// this may be called only after IconLayout.
void AddOkButton(QDialog *dialog, const QString &text)
{
    static_cast<QVBoxLayout *>(dialog->layout())->addWidget(OkButton(dialog, text));
}

// The setting is written under three conditions together: the dialog opened by itself, was closed
// with OK and had its box cleared. Closing it in another way, or opening it with forced, leaves
// the setting as it was. A box left checked writes nothing either, so this function can switch a
// dialog off but not on again.
int RunSizeDialog(CAnalysisSizeDlg &dialog, bool forced, int setting)
{
    const int result = dialog.exec();
    if (!forced && result == QDialog::Accepted && !dialog.IsAlwaysShow()) {
        const int off = 0;
        GetSettingsStore().SetValue(setting, &off, nullptr);
    }
    return result;
}

} // namespace

// Lays out what the content record describes and keeps a copy of it, because the check box id and
// the help topic are needed again after construction. The order of the widgets here is also their
// Tab order: advice, link, check box, OK.
CAnalysisSizeDlg::CAnalysisSizeDlg(const SContent &content, bool forced, QWidget *parent)
    : CHelpDialog(content.templateId, parent)
    , m_content(content)
    , m_forced(forced)
{
    setWindowTitle(content.caption);
    QVBoxLayout *layout =
        IconLayout(this, content.warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation);
    // The number shown is the configured threshold, not the actual count of pairs: with a
    // threshold of 500 the text says "more than 500" whether there are 501 or 900.
    const int threshold = GetSettingsStore().GetNumber(content.thresholdSetting);
    layout->addWidget(AddLabel(
        this, u"This assessment now contains more than %1 task-hazard pairs."_s.arg(threshold), content.countTextId));
    auto *advice = new QTextBrowser(this);
    SetControlId(advice, IDC_ADVICE);
    // The browser must not follow links itself, or a click would replace the advice by the link's
    // target.
    advice->setOpenLinks(false);
    advice->setMinimumSize(440, 220);
    QFile file(content.advice);
    // When the resource cannot be opened the advice box stays empty and the rest of the dialog
    // still works.
    if (file.open(QIODevice::ReadOnly))
        advice->setHtml(QString::fromUtf8(file.readAll()));
    // A caution keeps its text enabled, so it can be scrolled and selected; the informational text
    // is disabled and looks like part of the dialog.
    if (!content.warning) {
        advice->setEnabled(false);
        // Disabled, the text must still read as plainly as the caution's.
        QPalette palette = advice->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        // The Disabled group is set by itself, since that is the group the view paints with once
        // it is disabled: button colour behind, the ordinary active text colour in front.
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Button));
        palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        advice->setPalette(palette);
    }
    layout->addWidget(advice, 1);
    auto *link = new CHyperLink(content.linkText, QString(), this);
    SetControlId(link, IDC_ADVICE_LINK);
    // The link has no address to open; its click comes back to this dialog, which opens the help
    // topic.
    link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    connect(link, &CHyperLink::linkClicked, this, &CAnalysisSizeDlg::OnLinkClicked);
    layout->addWidget(link);
    m_check = AddCheck(this, content.checkText, content.checkId);
    layout->addWidget(m_check);
    AddOkButton(this, u"&OK"_s);
}

// When forced, the box is shown but cannot be changed, because RunSizeDialog ignores it in that
// case.
void CAnalysisSizeDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    if (m_forced)
        m_check->setEnabled(false);
}

// Ties the box to m_alwaysShow by the id from the content record. The member starts at 1, which is
// why the dialog opens with the box checked.
void CAnalysisSizeDlg::DoDataExchange(CDataExchange &dx)
{
    CHelpDialog::DoDataExchange(dx);
    DDX_Check(dx, m_content.checkId, m_alwaysShow);
}

void CAnalysisSizeDlg::OnLinkClicked()
{
    // A topic that is not there opens nothing.
    GetHelpServices().OpenTopic(m_content.templateId);
}

// The values follow the member order of SContent, so a member added or moved there has to be
// matched here and in CSpeedingAnalysisDlg.
COverAnalysisDlg::COverAnalysisDlg(bool forced, QWidget *parent)
    : CAnalysisSizeDlg({632,
                           u"Over-Analysis Caution"_s,
                           true,
                           1508,
                           SETTING_OVER_ANALYSIS_COUNT,
                           u":/workspace/overanalysis.html"_s,
                           u"For additional information on this topic, click here"_s,
                           1504,
                           u"&Always show this caution information when the task/hazard pair threshold is exceeded.\n"
                           u"(This threshold is configurable via the Options dialog.)"_s},
        forced,
        parent)
{
}

// Passing false for warning selects the information icon and the disabled advice text.
CSpeedingAnalysisDlg::CSpeedingAnalysisDlg(bool forced, QWidget *parent)
    : CAnalysisSizeDlg({658,
                           u"Speeding The Assessment"_s,
                           false,
                           1607,
                           SETTING_SPEEDING_COUNT,
                           u":/workspace/speeding.html"_s,
                           u"For more details on how to speed you assessment, click here"_s,
                           1608,
                           u"&Always show this information when the task/hazard pair threshold is exceeded.\n"
                           u"(This threshold is configurable via the Options dialog.)"_s},
        forced,
        parent)
{
}

// Shows the dialog whatever the setting says: whether the automatic caution is due must be decided
// before the call. The result is that of exec().
int ShowOverAnalysisCaution(bool forced, QWidget *parent)
{
    COverAnalysisDlg dialog(forced, parent);
    return RunSizeDialog(dialog, forced, SETTING_OVER_ANALYSIS_WARNING);
}

int ShowSpeedingAssessmentInfo(bool forced, QWidget *parent)
{
    CSpeedingAnalysisDlg dialog(forced, parent);
    return RunSizeDialog(dialog, forced, SETTING_SPEEDING_ALERT);
}

// This dialog writes no setting; the caller reads IsAlwaysShow afterwards.
CDelayShortcutDlg::CDelayShortcutDlg(QWidget *parent)
    : CHelpDialog(693, parent)
{
    setWindowTitle(u"Delay Shortcut"_s);
    QVBoxLayout *layout = IconLayout(this, QStyle::SP_MessageBoxInformation);
    layout->addWidget(AddLabel(this, u"Some sub-processes may not have specific users or tasks.  "_s));
    layout->addWidget(AddLabel(this,
        u"For Delay, Quillestra automatically checks All Users and Common Tasks to help speed your assessment."_s));
    layout->addWidget(AddLabel(this, u"Note: This behavior can be configured via the Options dialog."_s));
    layout->addWidget(AddCheck(this,
        u"&Always show this information alert when sub-processes of type Delay are added to the assessment."_s,
        IDC_NOTICE_CHECK));
    AddOkButton(this, u"OK"_s);
    setMinimumWidth(460);
}

void CDelayShortcutDlg::DoDataExchange(CDataExchange &dx)
{
    CHelpDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_NOTICE_CHECK, m_alwaysShow);
}

CLeanNoticeDlg::CLeanNoticeDlg(QWidget *parent)
    : CHelpDialog(694, parent)
{
    setWindowTitle(u"Important Notice Regarding Lean Analysis"_s);
    QVBoxLayout *layout = IconLayout(this, QStyle::SP_MessageBoxInformation);
    layout->addWidget(AddLabel(this, u"Important Notice:"_s, 1702));
    layout->addWidget(AddLabel(this,
        u"Quillestra 9 will be the last version of Quillestra for which the Lean Analysis data will be visible. "
        u"You can migrate the Lean Analysis content to another application using the Export function in the "
        u"Reports."_s,
        1928));
    auto *feedback = new CHyperLink(u"Click here to send us feedback regarding this decision."_s, kFeedbackPage, this);
    feedback->openWithShell = true;
    SetControlId(feedback, IDC_FEEDBACK_LINK);
    layout->addWidget(feedback);
    layout->addSpacing(8);
    layout->addWidget(AddLabel(this,
        u"The sub-process selection interface has several different views available that affect the appearance "
        u"and content of the interface. "_s));
    layout->addWidget(AddLabel(this, u"The available views include the following:"_s));
    auto *views = new QGridLayout;
    // The ids in this table are the ones OnInitDialog looks for to make the view names bold, so a
    // new view needs its id in both places.
    const struct
    {
        int id;
        QString name, text;
    } rows[] = {
        {1699, u"List"_s, u"A simple list of sub-processes by name only. (default)"_s},
        {1700, u"Details"_s, u"A multi-column list including the Name and Details columns."_s},
        {1701,
            u"Lean Analysis"_s,
            u"An editable multi-column list including Lean Analysis data fields and other elements appropriate for "
            u"Lean Analysis."_s},
    };
    int row = 0;
    for (const auto &each : rows) {
        QLabel *name = AddLabel(this, each.name, each.id);
        // The names stay on one line and the second column takes the spare width, so just the
        // descriptions wrap.
        name->setWordWrap(false);
        name->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        views->addWidget(name, row, 0);
        views->addWidget(AddLabel(this, each.text), row, 1);
        ++row;
    }
    views->setColumnStretch(1, 1);
    views->setContentsMargins(16, 0, 0, 0);
    layout->addLayout(views);
    layout->addWidget(AddLabel(this,
        u"The active view can be changed at any time using the View combo-box located just above the sub-process "
        u"list on the right side."_s));
    layout->addWidget(AddCheck(this,
        u"&Always show this information alert when the sub-process selection interface is displayed."_s,
        IDC_NOTICE_CHECK));
    AddOkButton(this, u"OK"_s);
    setMinimumWidth(520);
}

// Sets the notice's heading (1702) and the three view names in bold. They are found by control id,
// as the constructor keeps no pointers to them, and an id that is not found is skipped.
void CLeanNoticeDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    const QFont bold = CreateBoldFontForWindow(this);
    for (int id : {1699, 1700, 1701, 1702}) {
        if (QWidget *label = FindControlById(this, id))
            label->setFont(bold);
    }
}

void CLeanNoticeDlg::DoDataExchange(CDataExchange &dx)
{
    CHelpDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_NOTICE_CHECK, m_alwaysShow);
}
