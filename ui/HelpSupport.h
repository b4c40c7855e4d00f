#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

class QContextMenuEvent;
class QWidget;

// Control numbers of the help buttons and the help menus.
constexpr int IDC_HELP_BUTTON = 1176;
constexpr int IDC_VIDEO_HELP = 1177;
constexpr unsigned RESOURCE_HELP_BASE = 0x20000;
constexpr int ID_VIDEO_FIRST = 33258;
constexpr unsigned IDS_DISPLAY_TOPIC_HELP = 642;
constexpr unsigned IDS_VIDEO_HELP = 60501;

// The help behaviour that dialogs and pages share: the "?" and Video Help buttons, the help menu,
// F1 and right-click context help. A window owns one and lets it handle the events.
class CHelpSupport
{
public:
    explicit CHelpSupport(unsigned templateId);

    unsigned GetTemplateId() const { return m_templateId; }
    unsigned GetHelpContextId() const { return m_helpContextId; }
    // The topic of the "?" button and of F1: the one set here, else the one listed for the template id.
    unsigned GetHelpTopic() const;
    void SetHelpTopic(unsigned topic) { m_helpTopic = topic; }
    void SetHelpContextId(unsigned id) { m_helpContextId = id; }
    // A menu resource whose first submenu lists help topics, dropped from the "?" button in mode
    // position (0 right of it, 1 below it); 0 for none: the button opens the window's own topic.
    void SetHelpMenu(int menuId, int position);
    int GetHelpMenuId() const { return m_helpMenuId; }

    void AddVideo(unsigned videoId, const QString &name);
    const QList<unsigned> &GetVideos() const { return m_videos; }

    // The set-up of the help buttons once the window's controls exist. A page hides the Video Help
    // button when no video is registered; a dialog leaves it as built.
    void Setup(QWidget *window, bool isPage);
    void OnHelpButton(QWidget *window);
    void OnVideoHelp(QWidget *window);
    // The Video Help menu's popup texts and commands, in menu order.
    QList<QPair<int, QString>> GetVideoMenuItems() const;
    // F1 with the focus on control, within window: the control's context help when the help has some for
    // its context id, else the window's help (OpenWindowHelp). False when neither had help to show.
    bool OnHelpKey(QWidget *window, QWidget *control);
    // The help a user reaches in the window: its help button when it shows one, else its topic when the
    // help has a page for it. False when the window has neither.
    bool OpenWindowHelp(QWidget *window);
    // Right-click: true when handled (context help shown, or the target had no context id).
    bool OnContextMenu(QWidget *window, QContextMenuEvent *event);

private:
    unsigned m_helpContextId;
    unsigned m_templateId;
    unsigned m_helpTopic = 0;
    int m_helpMenuId = 0;
    int m_helpMenuPosition = 0;
    QList<unsigned> m_videos;
    QStringList m_videoNames;
};

// F1 on control: its context help when it carries a context id the help has something for; false when
// it has none, so that the caller falls back to the window's page.
bool ShowControlHelp(QWidget *control);
// Clicks the help button (control 1176) that window shows; false when it shows none that is enabled.
bool ClickHelpButton(QWidget *window);

// F1 in window, a window without the help bases (a plain dialog, a viewer), opens topic: the help that
// every help-aware window gives.
void SetWindowHelpTopic(QWidget *window, unsigned topic);
// F1 that reaches widget (no control inside it took the key) calls openHelp.
void InstallHelpKey(QWidget *widget, std::function<void()> openHelp);

// Whether control belongs to window itself rather than to a page or pane (a window with a template id of
// its own) inside it.
bool IsOwnControl(const QWidget *control, const QWidget *window);
// The control numbered id that belongs to window itself; null when none.
QWidget *FindOwnControl(QWidget *window, int id);

// The context help id of a control (0 when it has none).
unsigned GetContextHelpId(const QWidget *control);
void SetContextHelpId(QWidget *control, unsigned id);
// The control (a widget with an "id") that holds widget, within window; null when none.
QWidget *FindOwningControl(QWidget *widget, const QWidget *window);
