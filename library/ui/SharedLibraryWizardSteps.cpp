// The wizard's content and password panes and the creation itself.

#include "library/ui/SharedLibraryWizardPanes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "library/LibraryImages.h"
#include "library/LibraryMessages.h"
#include "library/ui/LibraryCopyUi.h"
#include "library/ui/PasswordEdits.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/ImageListManager.h"
#include "ui/ListHelpers.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_PASSWORDS_DIFFER = 895;
constexpr unsigned IDS_NO_CHECKLIST = 902;
constexpr unsigned IDS_NO_RISK_SYSTEM = 903;
constexpr unsigned IDS_BLANK_PASSWORD = 904;
// Shown by Create() when the creation's error code is not itself the id of a message.
constexpr unsigned IDS_CREATION_FAILED = 918;

// Keys for the image list manager: the two content panes differ in their item pictures, while
// CHECK_IMAGES supplies the check boxes of both as state images.
constexpr int CHECKLIST_IMAGES = 10;
constexpr int RISK_SYSTEM_IMAGES = 11;
constexpr int CHECK_IMAGES = 2;
constexpr int VISIBLE_ROWS = 8;

} // namespace

// One class makes both content panes. The flag picks the control ids, texts and pictures here, and
// later the catalog calls, the message and the choices to fill. The list stays empty until
// OnInitDialog().
CSharedLibPaneContent::CSharedLibPaneContent(bool checklists)
    : CSharedLibPane(checklists ? CSharedLibPaneDict::IDD : CSharedLibPaneRSS::IDD,
        checklists ? u"Shared Library Wizard - Dynamic Checklists"_s
                   : u"Shared Library Wizard - Risk Scoring Systems"_s,
        PSWIZB_BACK | PSWIZB_NEXT)
    , m_checklists(checklists)
{
    auto *layout = new QVBoxLayout(this);
    AddHeading(checklists ? u"Dynamic Checklists"_s : u"Risk Scoring Systems"_s,
        checklists ? u"Select the dynamic checklists of your library that the Shared Library starts with."_s
                   : u"Select the risk scoring systems of your library that the Shared Library starts with."_s);
    m_all = new QRadioButton(
        checklists ? u"Include a&ll dynamic checklists (default)"_s : u"Include a&ll risk scoring systems (default)"_s,
        this);
    SetControlId(m_all, checklists ? CSharedLibPaneDict::IDC_ALL : CSharedLibPaneRSS::IDC_ALL);
    m_some = new QRadioButton(checklists ? u"Include only the dynamic checklists &selected below:"_s
                                         : u"Include only the risk scoring systems &selected below:"_s,
        this);
    SetControlId(m_some, checklists ? CSharedLibPaneDict::IDC_SOME : CSharedLibPaneRSS::IDC_SOME);
    auto *group = new QButtonGroup(this);
    group->addButton(m_all);
    group->addButton(m_some);
    // Set before toggled is connected below, so SetAll() does not run yet; OnInitDialog() calls it
    // once the rows exist.
    m_all->setChecked(true);
    layout->addWidget(m_all);
    layout->addWidget(m_some);

    m_list = new CEmptyTextListCtrl(this);
    SetControlId(m_list, checklists ? CSharedLibPaneDict::IDC_LIST : CSharedLibPaneRSS::IDC_LIST);
    m_list->setAccessibleName(checklists ? u"Dynamic checklists"_s : u"Risk scoring systems"_s);
    m_list->SetShowSelAlways(true);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(true);
    m_list->SetImageList(
        GetImageListManager().GetImageList(checklists ? CHECKLIST_IMAGES : RISK_SYSTEM_IMAGES), LVSIL_SMALL);
    m_list->SetImageList(GetImageListManager().GetImageList(CHECK_IMAGES), LVSIL_STATE);
    m_list->InsertColumn(0, u"Name"_s);
    m_list->InsertColumn(1, u"Description"_s);
    // A row counts as one and a half font heights. With a font height of 16 the eight rows need 8
    // * 16 * 3 / 2 = 192 pixels, plus the header. Multiplying before dividing keeps the rounding
    // loss below one pixel.
    m_list->setMinimumHeight(
        m_list->header()->sizeHint().height() + VISIBLE_ROWS * m_list->fontMetrics().height() * 3 / 2);
    // The filter goes on the viewport because an item view gets its mouse presses there. It also
    // sees presses while the list is disabled, which the list itself would ignore.
    m_list->viewport()->installEventFilter(this);
    m_checkAll = new QPushButton(u"Select &All"_s, this);
    SetControlId(m_checkAll, 1312);
    m_checkNone = new QPushButton(u"Select N&one"_s, this);
    SetControlId(m_checkNone, 1410);
    auto *row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_checkAll);
    side->addWidget(m_checkNone);
    side->addStretch(1);
    row->addLayout(side);
    layout->addLayout(row, 1);

    // One connection serves both radio buttons: they exclude each other, so choosing m_some
    // unchecks m_all and arrives here as SetAll(false).
    connect(m_all, &QRadioButton::toggled, this, [this](bool all) { SetAll(all); });
    // Row -1 stands for all rows of the list.
    connect(m_checkAll, &QPushButton::clicked, this, [this] { m_list->SetCheck(-1, CHECK_CHECKED); });
    connect(m_checkNone, &QPushButton::clicked, this, [this] { m_list->SetCheck(-1, CHECK_UNCHECKED); });
}

// Fills the list from the wizard's catalog, one row per entry, with everything checked. The order
// matters: the column is measured and the rows are checked only after they have been inserted.
void CSharedLibPaneContent::OnInitDialog()
{
    CSharedLibPane::OnInitDialog();
    CLibraryCatalog &catalog = Wizard()->Catalog();
    int index = -1;
    if (m_checklists) {
        CChecklistFileEntry entry;
        // The index starts at -1 and carries the position from call to call. Only the first call
        // asks for a rescan, so the rest of the loop goes on through the same enumeration.
        for (bool rescan = true; catalog.GetNextChecklist(index, entry, rescan); rescan = false) {
            const int row = m_list->InsertItem(
                m_list->GetItemCount(), entry.name, GetLibraryFileImage(false, entry.readOnly, entry.locked));
            m_list->SetItemText(row, 1, entry.description);
        }
    } else {
        CRiskSystemFileEntry entry;
        for (bool rescan = true; catalog.GetNextRiskSystem(index, entry, rescan); rescan = false) {
            const int row = m_list->InsertItem(
                m_list->GetItemCount(), entry.name, GetLibraryItemImage(false, false, entry.readOnly, entry.locked));
            m_list->SetItemText(row, 1, entry.description);
        }
    }
    m_list->setColumnWidth(0, ListCtrlContentWidth(*m_list, 0, true));
    m_list->SetCheck(-1, CHECK_CHECKED);
    // An empty list has no row 0 to select.
    if (m_list->GetItemCount() > 0)
        m_list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Brings the list and its buttons into the disabled state that belongs to m_all, which was
    // checked before its signal was connected.
    SetAll(true);
}

// Choosing everything checks all rows again, so earlier unchecking is lost, and a later switch to
// the selected ones starts from a full list. That is also why CheckedNames() returns every name
// while m_all is chosen.
void CSharedLibPaneContent::SetAll(bool all)
{
    if (all)
        m_list->SetCheck(-1, CHECK_CHECKED);
    m_list->setEnabled(!all);
    m_checkAll->setEnabled(!all);
    m_checkNone->setEnabled(!all);
}

bool CSharedLibPaneContent::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the disabled list chooses the checked ones and selects the clicked row.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress && m_all->isChecked()) {
        // The event's position is relative to the viewport, which is what indexAt() expects. A
        // press below the last row gives an invalid index, whose row is -1; the choice then
        // changes but the selection stays.
        const int row = m_list->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).row();
        // Unchecks m_all, whose toggled signal runs SetAll(false) at once. This has to come before
        // setFocus(), as a disabled list cannot take the focus.
        m_some->setChecked(true);
        if (row >= 0) {
            m_list->clearSelection();
            m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        m_list->setFocus(Qt::MouseFocusReason);
        // This press is used up by the switch and does not reach the list. The next one does,
        // because m_all is no longer checked.
        return true;
    }
    return CSharedLibPane::eventFilter(watched, event);
}

// Returns the first column of the checked rows, in list order. The result is empty when nothing is
// checked or the list has no rows.
QStringList CSharedLibPaneContent::CheckedNames() const
{
    QStringList names;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetCheck(row) == CHECK_CHECKED)
            names.append(m_list->GetItemText(row, 0));
    }
    return names;
}

// Stores the pane's state without judging it; OnWizardNext() does the checking. The flag and the
// names are both written, so with m_all chosen the names hold the whole list.
bool CSharedLibPaneContent::OnKillActive()
{
    CSharedLibWizardChoices &choices = Wizard()->Choices();
    (m_checklists ? choices.includeAllChecklists : choices.includeAllRiskSystems) = m_all->isChecked();
    (m_checklists ? choices.checklists : choices.riskSystems) = CheckedNames();
    return CSharedLibPane::OnKillActive();
}

// Returning -1 keeps the wizard on this pane, 0 lets it go on. The test counts checked rows
// whichever radio button is chosen, so a list without rows stops here too.
int CSharedLibPaneContent::OnWizardNext()
{
    if (CheckedNames().isEmpty()) {
        ShowLibraryMessage(
            m_checklists ? IDS_NO_CHECKLIST : IDS_NO_RISK_SYSTEM, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_list->setFocus(Qt::OtherFocusReason);
        return -1;
    }
    return 0;
}

// Each password has two edits in the same grid cell, one masked and one plain, of which one is
// visible at a time. OnMaskToggled() moves the text between them, and OnWizardNext() reads the
// visible pair.
CSharedLibPanePwd::CSharedLibPanePwd()
    : CSharedLibPane(IDD, u"Shared Library Wizard - Administrative Password"_s, PSWIZB_BACK | PSWIZB_NEXT)
{
    auto *layout = new QVBoxLayout(this);
    AddHeading(u"Administrative Password"_s,
        u"An administrative password protects the Shared Library: uploading, deleting, locking and marking "
        "its content then require it."_s);
    m_none = new QRadioButton(u"N&o administrative password"_s, this);
    SetControlId(m_none, IDC_NO_PASSWORD);
    m_assign = new QRadioButton(u"&Assign administrative password (recommended)"_s, this);
    SetControlId(m_assign, IDC_ASSIGN);
    auto *group = new QButtonGroup(this);
    group->addButton(m_none);
    group->addButton(m_assign);
    // The fields start enabled, which already fits this choice, so UpdateControls() need not run
    // before the first toggle.
    m_assign->setChecked(true);
    layout->addWidget(m_none);
    layout->addWidget(m_assign);

    m_password = CreatePasswordEdit(this, IDC_PASSWORD, true);
    m_plainPassword = CreatePasswordEdit(this, IDC_PLAIN_PASSWORD, false);
    m_confirm = CreatePasswordEdit(this, IDC_CONFIRM, true);
    m_plainConfirm = CreatePasswordEdit(this, IDC_PLAIN_CONFIRM, false);
    auto *passwordLabel = new QLabel(u"&Password:"_s, this);
    SetControlId(passwordLabel, 1760);
    passwordLabel->setBuddy(m_password);
    auto *confirmLabel = new QLabel(u"&Confirm password:"_s, this);
    SetControlId(confirmLabel, 1761);
    confirmLabel->setBuddy(m_confirm);
    m_mask = new QCheckBox(u"&Mask password"_s, this);
    SetControlId(m_mask, IDC_MASK);
    m_mask->setChecked(true);
    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, CharsWidth(this, 3));
    grid->addWidget(passwordLabel, 0, 1);
    grid->addWidget(m_password, 0, 2);
    grid->addWidget(m_plainPassword, 0, 2);
    grid->addWidget(confirmLabel, 1, 1);
    grid->addWidget(m_confirm, 1, 2);
    grid->addWidget(m_plainConfirm, 1, 2);
    grid->addWidget(m_mask, 2, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    // The mask box was checked before its signal was connected, so the plain pair has to be hidden
    // by hand.
    m_plainPassword->hide();
    m_plainConfirm->hide();
    // Both pairs are listed, the hidden one too, so that the edit shown after a mask toggle has
    // the right enabled state.
    m_fields = {passwordLabel, m_password, m_plainPassword, confirmLabel, m_confirm, m_plainConfirm, m_mask};
    connect(m_assign, &QRadioButton::toggled, this, &CSharedLibPanePwd::UpdateControls);
    connect(m_mask, &QCheckBox::toggled, this, &CSharedLibPanePwd::OnMaskToggled);
}

// Only enables or disables: typed text survives a switch to no password and back, and
// OnWizardNext() leaves it out of the choices while m_none is chosen.
void CSharedLibPanePwd::UpdateControls()
{
    for (QWidget *field : m_fields)
        field->setEnabled(m_assign->isChecked());
}

// The parameter is the new state, so the text comes from the pair visible until now. Unticking the
// box after typing "abc" passes false: "abc" goes from m_password to m_plainPassword, which then
// shows. Whatever the target edits still held from an earlier toggle is overwritten.
void CSharedLibPanePwd::OnMaskToggled(bool masked)
{
    QLineEdit *fromPassword = masked ? m_plainPassword : m_password;
    QLineEdit *fromConfirm = masked ? m_plainConfirm : m_confirm;
    QLineEdit *toPassword = masked ? m_password : m_plainPassword;
    QLineEdit *toConfirm = masked ? m_confirm : m_plainConfirm;
    toPassword->setText(fromPassword->text());
    toConfirm->setText(fromConfirm->text());
    fromPassword->hide();
    fromConfirm->hide();
    toPassword->show();
    toConfirm->show();
}

// Checks the visible pair only when a password is to be assigned. A refusal returns -1 before the
// choices are touched, so they keep their former values.
int CSharedLibPanePwd::OnWizardNext()
{
    CSharedLibWizardChoices &choices = Wizard()->Choices();
    const bool masked = m_mask->isChecked();
    QLineEdit *password = masked ? m_password : m_plainPassword;
    QLineEdit *confirm = masked ? m_confirm : m_plainConfirm;
    if (m_assign->isChecked()) {
        if (!PasswordsMatch(password->text(), confirm->text())) {
            ShowLibraryMessage(IDS_PASSWORDS_DIFFER, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
            password->selectAll();
            password->setFocus(Qt::OtherFocusReason);
            return -1;
        }
        // Asked only once the two entries agree. An answer other than Yes stays on the pane.
        if (password->text().isEmpty()
            && ShowLibraryMessage(IDS_BLANK_PASSWORD, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
                != PromptButtons::IDYES)
            return -1;
    }
    // A confirmed blank password and no password both store an empty text; this flag is what tells
    // them apart.
    choices.assignPassword = m_assign->isChecked();
    // Passwords are kept in upper case and compared without regard to case.
    choices.password = m_assign->isChecked() ? password->text().toUpper() : QString();
    return 0;
}

// The pane has no Back or Next button: it leaves by itself when Create() ends.
CSharedLibPaneProgress::CSharedLibPaneProgress()
    : CSharedLibPane(IDD, u"Shared Library Wizard - Configuring The Library"_s, 0)
{
    auto *layout = new QVBoxLayout(this);
    AddHeading(u"Configuring The Library"_s, u"Please wait while the Shared Library is created."_s);
    m_title = new QLabel(this);
    SetControlId(m_title, IDC_TITLE);
    m_message = new QLabel(this);
    SetControlId(m_message, IDC_MESSAGE);
    for (QLabel *label : {m_title, m_message}) {
        // Names and paths are shown as they are, even if they contain characters that look like
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(CharsWidth(label, 50));
        layout->addWidget(label);
    }
    m_progress = new QProgressBar(this);
    SetControlId(m_progress, IDC_PROGRESS);
    // A range of 0 to 0 would make Qt show a busy indicator; 0 to 1 gives an empty bar.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    layout->addStretch(1);
}

// Runs on every entry to the pane, so it also clears the texts and progress left by an earlier
// attempt. Cancel stays disabled while the creation runs; Create() enables it again only after a
// failure.
bool CSharedLibPaneProgress::OnSetActive()
{
    CSharedLibPane::OnSetActive();
    Wizard()->SetCancelEnabled(false);
    m_title->clear();
    m_message->clear();
    m_progress->setValue(0);
    // The pane shows before the work starts.
    QTimer::singleShot(0, this, &CSharedLibPaneProgress::Create);
    return true;
}

// Create() keeps the GUI thread busy, so the new text would not be painted without handling events
// here. User input is held back, so that no click can act on the wizard in the middle of the
// creation.
void CSharedLibPaneProgress::SetStep(const QString &text)
{
    m_message->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Does the whole creation in one call on the GUI thread, then picks the next page by the result.
// From page index 5, for example, success goes to 7 and a failure to 6.
void CSharedLibPaneProgress::Create()
{
    CSharedLibWizard *wizard = Wizard();
    if (!wizard)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SSharedLibCreationResult result;
    {
        // The inner block ends this object before the cursor is restored, the wizard enabled and a
        // message or another page shown.
        CLibraryCopyUi copyUi(wizard, m_title, m_message, m_progress);
        result = CreateSharedLibraryFolder(
            wizard->Choices(), GetSharedLibProtectedFolders(), wizard->Service(), &copyUi, this);
    }
    // Override cursors are stacked, so each one set needs one restore. Both outcomes pass here,
    // before the message, which would otherwise show under the wait cursor.
    QApplication::restoreOverrideCursor();
    wizard->setEnabled(true);
    if (result.error == 0) {
        wizard->SetActivePage(wizard->GetActiveIndex() + 2);
        return;
    }
    // Codes 917 to 922 and those above 1000 are message ids themselves. So 920 shows message 920
    // and 1001 shows 1001, while 5 or 1000 falls back to IDS_CREATION_FAILED. The reason is handed
    // to the message in every case.
    const bool withReason = result.error >= 917 && result.error <= 922;
    const unsigned message = withReason || result.error > 1000 ? result.error : IDS_CREATION_FAILED;
    ShowLibraryMessage(message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {result.reason});
    wizard->SetCancelEnabled(true);
    wizard->SetActivePage(wizard->GetActiveIndex() + 1);
}
