/*
 * Builds the launcher window from a table of buttons and turns a click or Enter into a call on the
 * actions object. Both routes meet in Act, which takes the table's entry and picks the action from
 * it. A timer and the event loop's idle signal both poll the installation through
 * RefreshInstallState, which touches the widgets only when the answer changes what is enabled. The
 * buttons must exist before the first poll, because the enabling step looks them up by number.
 */
#include "autorun/AutoRunDlg.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QTimer>

#include "autorun/HoverBitmapButton.h"
#include "autorun/LauncherActions.h"
#include "autorun/LauncherButtons.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "ui/ProgressDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int REFRESH_INTERVAL_MS = 3000;

} // namespace

CAutoRunDlg::CAutoRunDlg(CLauncherActions &actions, QWidget *parent)
    : CBitmapDialog(IDD_AUTORUN, QString::fromUtf16(LAUNCHER_BACKGROUND), parent)
    , m_actions(actions)
    , m_refreshTimer(new QTimer(this))
{
    setWindowTitle(LauncherTitle());
    setWindowIcon(QIcon(u":/images/128.png"_s));
    SizeToPicture();
    CreateButtons();

    m_refreshTimer->setObjectName(u"refreshTimer"_s);
    m_refreshTimer->setInterval(REFRESH_INTERVAL_MS);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { RefreshInstallState(false); });
    m_refreshTimer->start();
    // Must follow CreateButtons: a changed state goes straight to the buttons.
    RefreshInstallState(true);
    // Idle: the event loop has handled everything and is about to wait for more.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // The event loop also goes idle while the window is hidden, and those checks are
            // skipped; the timer's are not.
            if (isVisible())
                RefreshInstallState(false);
        });
}

void CAutoRunDlg::CreateButtons()
{
    for (const SLauncherButton &button : GetLauncherButtons()) {
        auto *control = new CHoverBitmapButton(button.id, QString::fromUtf16(button.name), this);
        // A label may span lines on the picture; the accessible name is a single line.
        control->setAccessibleName(QString::fromUtf16(button.label).replace(u'\n', u' '));
        control->LoadPictures(true);
        control->move(LAUNCHER_BUTTON_LEFT, button.top);
        // Captures the table's entry by reference, so the table has to outlive the buttons.
        connect(control, &QAbstractButton::clicked, this, [this, &button] { Act(button); });
        m_buttons.append(control);
    }
    // The template's third document button: neither shown nor set up.
    auto *hidden = new CDIBmpBtn(IDC_VIEWDOC3, u"ViewDoc3"_s, this);
    // Not added to m_buttons, so GetButton and OnOK do not see it.
    hidden->hide();
    // Needed even though a first refresh follows: with the product absent that refresh leaves the
    // default state (Install on, Run and Uninstall off) unchanged, reports no change and so
    // applies nothing.
    ApplyInstallButtons();
}

CDIBmpBtn *CAutoRunDlg::GetButton(int id) const
{
    for (CDIBmpBtn *button : m_buttons) {
        // The number is the dynamic property "id" that the button's constructor sets.
        if (button->property("id").toInt() == id)
            return button;
    }
    return nullptr;
}

void CAutoRunDlg::RefreshInstallState(bool firstTime)
{
    if (RefreshInstallButtons(m_installButtons, m_actions.ReadInstallState(), firstTime))
        ApplyInstallButtons();
}

void CAutoRunDlg::ApplyInstallButtons()
{
    // The table must hold these three numbers, as the lookups are used without a null test.
    GetButton(IDC_INSTALL)->setEnabled(m_installButtons.install);
    GetButton(IDC_RUN)->setEnabled(m_installButtons.run);
    GetButton(IDC_UNINSTALL)->setEnabled(m_installButtons.uninstall);
}

void CAutoRunDlg::OnOK()
{
    for (CDIBmpBtn *button : m_buttons) {
        if (button->hasFocus() && button->isEnabled()) {
            // Goes from the control back to its table entry and calls Act directly, so Enter emits
            // no clicked signal.
            if (const SLauncherButton *described = FindLauncherButton(button->property("id").toInt()))
                Act(*described);
            return;
        }
    }
}

void CAutoRunDlg::reject()
{
    using namespace PromptButtons;
    // Any answer but Yes leaves the window open.
    if (PromptMessage(LauncherStrings::IDS_EXIT_CONFIRM, MB_YESNO | MB_ICONQUESTION) == IDYES)
        CBitmapDialog::reject();
}

void CAutoRunDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Enter key of the numeric keypad arrives with KeypadModifier. With Shift, Ctrl or Alt
        // the key goes on to the base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            OnOK();
            return;
        }
        break;
    // The buttons stand in a column: the arrows move along it as Tab does.
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        break;
    }
    CBitmapDialog::keyPressEvent(event);
}

void CAutoRunDlg::Act(const SLauncherButton &button)
{
    switch (button.action) {
    case LauncherAction::Install:
        m_actions.Install();
        break;
    case LauncherAction::Run:
        m_actions.Run();
        break;
    case LauncherAction::Uninstall:
        m_actions.Uninstall();
        break;
    case LauncherAction::ViewHelp:
        m_actions.ViewHelp();
        break;
    case LauncherAction::ViewTutorial:
        m_actions.ViewTutorial();
        break;
    case LauncherAction::ViewDocument:
        // True means that no program opens the document and the user agreed to get a viewer.
        if (m_actions.ViewDocument(QString::fromUtf16(button.document)))
            OnInstallViewer();
        break;
    case LauncherAction::InstallViewer:
        OnInstallViewer();
        break;
    case LauncherAction::Exit:
        reject();
        break;
    }
}

void CAutoRunDlg::OnInstallViewer()
{
    CProgressDlg wait(SProgressTitle(LoadResString(LauncherStrings::IDS_VIEWER_WAIT_TITLE)),
        SProgressMessage(LoadResString(LauncherStrings::IDS_VIEWER_WAIT_SITE)),
        this);
    // User input stays queued during the processEvents call below, so a second click cannot start
    // another action from inside this one.
    wait.Start();
    // Shown before the desktop is asked for the page, which may take a moment.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_actions.OpenViewerPage();
}
