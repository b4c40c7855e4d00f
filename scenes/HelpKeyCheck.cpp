#include "scenes/HelpKeyCheck.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWhatsThis>
#include <QWidget>

#include <algorithm>

#include "app/help/HelpResources.h"
#include "app/help/HelpServices.h"
#include "app/help/HtmlMgr.h"
#include "platform/shell/ShellOpen.h"
#include "scenes/WindowConventions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The program's help services over the given help pages while the object lives, with the pages they
// would show and the targets they would hand to the desktop recorded instead. What it installs it
// removes in the reverse order, so that whatever a scene had installed is in place again after.
class CRecordedHelp final : public IHelpPageViewer, public IShellOpener
{
public:
    explicit CRecordedHelp(const QString &helpFolder)
        : m_resources(helpFolder, helpFolder + u"/Resources"_s)
        , m_previousResources(InstallHelpResources(&m_resources))
        , m_previousServices(InstallHelpServices(&m_services))
        , m_previousViewer(InstallHelpPageViewer(this))
        , m_previousShell(InstallShellOpener(this))
    {
    }
    ~CRecordedHelp() override
    {
        InstallShellOpener(m_previousShell);
        InstallHelpPageViewer(m_previousViewer);
        InstallHelpServices(m_previousServices);
        InstallHelpResources(m_previousResources);
    }
    CRecordedHelp(const CRecordedHelp &) = delete;
    CRecordedHelp &operator=(const CRecordedHelp &) = delete;

    bool ShowPage(const QString &path, const QString &) override
    {
        pages << path;
        return true;
    }
    bool Open(const QString &target, const ShellConfirm &) override
    {
        handedOn << target;
        return true;
    }

    QStringList pages;
    QStringList handedOn; // to the desktop: documents, addresses, pages outside the help

private:
    CHelpResources m_resources;
    CHelpServices m_services;
    const CHelpResources *m_previousResources;
    IHelpServices *m_previousServices;
    IHelpPageViewer *m_previousViewer;
    IShellOpener *m_previousShell;
};

// What one press of F1 did besides showing pages: windows it opened, and whether a sentence of context
// help showed.
struct SPressResult
{
    QStringList windows;
    bool sentence = false;
};

bool IsSentenceShown()
{
    // QWhatsThis shows its text in a popup of its own class.
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && window->inherits("QWhatsThat");
    });
}

// Presses F1 on control. A topic menu that the help drops is answered with its first topic; a dialog
// the help opens modally is closed again and named in the result.
SPressResult PressF1(QWidget *control, QWidget &window)
{
    SPressResult result;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&window, &result] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            const auto actions = menu->actions();
            for (QAction *action : actions) {
                if (action->isEnabled() && !action->isSeparator() && !action->menu()) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        } else if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                   modal && modal != &window && !modal->isAncestorOf(&window)) {
            result.windows << QString::fromLatin1(modal->metaObject()->className());
            modal->reject();
        }
    });
    watch.start();
    QTest::keyClick(control, Qt::Key_F1);
    watch.stop();
    if (IsSentenceShown()) {
        result.sentence = true;
        QWhatsThis::hideText();
    }
    return result;
}

// The controls of window that Tab and the mnemonics reach, in the window's own focus chain.
QList<QPointer<QWidget>> KeyboardControls(QWidget &window)
{
    QList<QPointer<QWidget>> controls;
    const auto widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() == &window && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus))
            controls << widget;
    }
    return controls;
}

// The help window (a dialog, page or pane with a template id) around control, in words, for a finding.
QString HelpOwnerText(const QWidget *control, const QWidget &window)
{
    for (const QWidget *widget = control; widget; widget = widget->parentWidget()) {
        const QVariant templateId = widget->property("templateId");
        if (templateId.isValid())
            return u" in "_s + QString::fromLatin1(widget->metaObject()->className()) + u" (template "_s
                + templateId.toString() + u')';
        if (widget == &window)
            break;
    }
    return u" in "_s + QString::fromLatin1(window.metaObject()->className()) + u", which has no template id"_s;
}

bool IsPageOf(const QString &path, const QString &helpFolder)
{
    const QFileInfo page(path);
    return page.isFile() && page.canonicalFilePath().startsWith(QFileInfo(helpFolder).canonicalFilePath() + u'/');
}

} // namespace

QStringList ControlsWhereF1OpensNoPage(QWidget &window, const QString &helpFolder)
{
    if (window.windowFlags().testFlag(Qt::Popup))
        return {};
    QStringList findings;
    const QPointer<QWidget> self(&window);
    const QPointer<QWidget> focus = window.focusWidget();
    {
        CRecordedHelp help(helpFolder);
        // A prompt that appears on its own takes no keys for a moment, so that it never takes keys typed
        // for something else: the user reads it first.
        const QPointer<QTimer> keyGuard = window.findChild<QTimer *>(u"keyGuardTimer"_s);
        if (keyGuard && keyGuard->isActive())
            QTest::qWaitFor([&keyGuard] { return !keyGuard || !keyGuard->isActive(); }, 2000);
        // The keys of the window the user is in: its shortcuts (the main window's F1) answer only there.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        for (const QPointer<QWidget> &control : KeyboardControls(window)) {
            // A key may end the window (or a control of it): nothing of it is touched after.
            if (!self)
                return findings;
            if (!control || !control->isVisible())
                continue;
            control->setFocus(Qt::TabFocusReason);
            help.pages.clear();
            help.handedOn.clear();
            const QString described = DescribeWidget(*control, window);
            const SPressResult pressed = PressF1(control, window);
            if (pressed.sentence && help.pages.isEmpty())
                continue;
            if (!help.pages.isEmpty() && IsPageOf(help.pages.back(), helpFolder))
                continue;
            QString finding = u"F1 on "_s + described + (control ? HelpOwnerText(control, window) : QString());
            if (!help.pages.isEmpty())
                finding += u" opens "_s + help.pages.back() + u", which is no page of the help"_s;
            else if (!help.handedOn.isEmpty())
                finding += u" hands "_s + help.handedOn.join(u", "_s) + u" to the desktop, no page of the help"_s;
            else if (!pressed.windows.isEmpty())
                finding += u" opens "_s + pressed.windows.join(u", "_s) + u", no page"_s;
            else
                finding += u" opens no page"_s;
            findings << finding;
        }
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return findings;
}
