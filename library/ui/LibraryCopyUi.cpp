/*
 * Shows the progress of a library copy and puts its questions to the user, in one of two modes
 * fixed by the constructor. In the first, Begin opens a progress window and disables the owner,
 * and End or the destructor undoes both. In the second, the texts and the bar of the caller are
 * updated and the owner stays enabled. The pointers to the widgets clear themselves when a widget
 * is destroyed, so updates that arrive later are skipped.
 */
#include "library/ui/LibraryCopyUi.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "library/ui/TargetExistsDlg.h"
#include "ui/ProgressDlg.h"

namespace {

constexpr unsigned IDS_VALIDATING = 801;
constexpr unsigned IDS_CHECKING_FOLDERS = 802;

} // namespace

CLibraryCopyUi::CLibraryCopyUi(QWidget *owner)
    : m_owner(owner)
    , m_ownWindow(true)
{
}

// m_dialog stays null in this mode, so Begin and End do nothing. Passing null for all three
// controls gives a copy without visible progress that can still ask about existing targets.
CLibraryCopyUi::CLibraryCopyUi(QWidget *owner, QLabel *title, QLabel *message, QProgressBar *bar)
    : m_owner(owner)
    , m_ownWindow(false)
    , m_title(title)
    , m_message(message)
    , m_bar(bar)
{
}

// Makes sure the owner is enabled again when the copy returns early without calling End.
CLibraryCopyUi::~CLibraryCopyUi()
{
    End();
}

void CLibraryCopyUi::Begin()
{
    // A second Begin while the window is open changes nothing, so calls need not be counted.
    if (!m_ownWindow || m_dialog)
        return;
    m_dialog =
        new CLibraryProgressDlg(SProgressMessageId(IDS_CHECKING_FOLDERS), SProgressTitleId(IDS_VALIDATING), m_owner);
    // The window's bar takes the place of a caller's bar, so SetRange and SetPosition work the
    // same way in both modes.
    m_bar = m_dialog->m_progress;
    m_dialog->Start(nullptr, nullptr, true);
    if (m_owner)
        m_owner->setEnabled(false);
}

void CLibraryCopyUi::SetTitle(const QString &title)
{
    if (m_dialog)
        m_dialog->SetTitle(title);
    if (m_title)
        m_title->setText(title);
}

void CLibraryCopyUi::SetMessage(const QString &message)
{
    if (m_dialog)
        m_dialog->SetText(message);
    if (m_message)
        m_message->setText(message);
}

void CLibraryCopyUi::SetRange(int count)
{
    if (m_bar)
        m_bar->setRange(0, count);
}

void CLibraryCopyUi::SetPosition(int position)
{
    if (m_bar)
        m_bar->setValue(position);
}

void CLibraryCopyUi::Pause(int ms)
{
    // The windows repaint and stay movable while the user reads; the caller's window is disabled.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void CLibraryCopyUi::End()
{
    if (!m_dialog)
        return;
    // A progress window ignores a close from its caption, which only sets the caller's cancel flag (and
    // the copy gives none): the copy removes it when it has ended.
    delete m_dialog;
    m_bar = nullptr;
    if (m_owner)
        m_owner->setEnabled(true);
}

STargetExistsAnswer CLibraryCopyUi::AskTargetExists(const STargetExistsQuestion &question)
{
    // The question belongs to the progress window when there is one, because the owner is disabled
    // then and the question should stand above the progress.
    QWidget *parent = m_dialog ? static_cast<QWidget *>(m_dialog) : m_owner;
    CTargetExistsDlg dialog(question, parent);
    dialog.exec();
    return dialog.GetAnswer();
}

unsigned CopyLibraryItemsWithDialog(const QString &source,
    int sourceLocation,
    const QString &target,
    int targetLocation,
    const QStringList &checklists,
    const QStringList &riskSystems,
    int options,
    QWidget *owner)
{
    // Lives on the stack for the whole copy, as the request keeps only its address; its destructor
    // closes the window on return.
    CLibraryCopyUi ui(owner);
    SLibraryCopyRequest request;
    request.sourceFolder = source;
    request.sourceLocation = sourceLocation;
    request.targetFolder = target;
    request.targetLocation = targetLocation;
    request.checklists = checklists;
    request.riskSystems = riskSystems;
    request.options = options;
    request.ui = &ui;
    return CopyLibraryFiles(request);
}
