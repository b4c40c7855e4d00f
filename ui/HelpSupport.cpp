/*
 * Finds a window's help controls by number, wires their clicks and turns F1, right-clicks and menu
 * choices into calls on the installed help service. Setup needs the controls to exist and wires
 * the video button when a video is already registered, whereas the topic and the help menu are
 * read at click time. F1 tries the focused control, then the window's help button, then its topic.
 * Pages and panes nested in a window are recognised by their templateId property, so a search from
 * the outer window passes over the controls inside them.
 */
#include "ui/HelpSupport.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVariant>

#include <memory>

#include "core/services/PlatformProfile.h"
#include "core/services/StringTable.h"
#include "ui/HelpServices.h"
#include "ui/HelpTopics.h"
#include "ui/ImageListManager.h"
#include "ui/MenuResources.h"
#include "ui/TextDrawing.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int VIDEO_HELP_IMAGE_LIST = 22;
constexpr int QUESTION_IMAGES = 292;
constexpr QRgb MAGENTA = 0xFFFF00FF;

// The "?" image list shared by every dialog and page.
const CImageList &QuestionImages()
{
    // Built on first use and kept until the program ends, so the pointer that Setup hands to a
    // button stays valid.
    static const CImageList list(LoadBitmapResource(QUESTION_IMAGES), 15, MAGENTA);
    return list;
}

// Opens the help for the F1 that no control inside the widget took.
class CHelpKeyFilter final : public QObject
{
public:
    // The watched widget is also the parent: it deletes the filter with itself, and eventFilter
    // compares against it.
    CHelpKeyFilter(QWidget *widget, std::function<void()> openHelp)
        : QObject(widget)
        , m_openHelp(std::move(openHelp))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+F1 and other combinations pass through untouched.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        m_openHelp();
        // Returning true keeps the key from the widget's own handler; the accepted state stops Qt
        // from offering it to the parent widget.
        event->accept();
        return true;
    }

private:
    std::function<void()> m_openHelp;
};

QString MenuText(const QString &text)
{
    // Qt reads a single & in menu text as a mnemonic mark, so "Lock & Tag" must become "Lock &&
    // Tag" to show as written.
    QString escaped = text;
    return escaped.replace(u'&', u"&&"_s);
}

} // namespace

// Template 245 (0xF5) gets the context id 0x200F5.
CHelpSupport::CHelpSupport(unsigned templateId)
    : m_helpContextId(templateId | RESOURCE_HELP_BASE)
    , m_templateId(templateId)
{
}

unsigned CHelpSupport::GetHelpTopic() const
{
    // Zero means that no topic was set. Template 623 then gives OTHER_FEATURES, while an id
    // missing from the table comes back unchanged.
    return m_helpTopic != 0 ? m_helpTopic : GetWindowHelpTopic(m_templateId);
}

void CHelpSupport::SetHelpMenu(int menuId, int position)
{
    m_helpMenuId = menuId;
    m_helpMenuPosition = position;
}

void CHelpSupport::AddVideo(unsigned videoId, const QString &name)
{
    // Both lists grow together, so one index serves for a video and its name. An empty name makes
    // GetVideoMenuItems compose the text.
    m_videos.append(videoId);
    m_videoNames.append(name);
}

void CHelpSupport::Setup(QWidget *window, bool isPage)
{
    // A page's panes are dialogs of their own, with their own help buttons and topics.
    auto *help = qobject_cast<QPushButton *>(FindOwnControl(window, IDC_HELP_BUTTON));
    // The constructor sets a bit in the context id, so it is zero only after SetHelpContextId(0).
    // A button with another caption keeps its look but is still connected below.
    if (m_helpContextId != 0 && help && help->text() == u"?"_s) {
        if (IsWindowsXPOrLater())
            SetButtonImageList(help, &QuestionImages(), true, BUTTON_IMAGELIST_ALIGN_CENTER);
        else
            help->setIcon(QIcon(LoadBitmapResource(183)));
        help->show();
    }
    if (help) {
        // With window as context the connection ends when the window goes; this object must live
        // as long. A second Setup would connect again and open the help twice per click.
        QObject::connect(help, &QPushButton::clicked, window, [this, window] { OnHelpButton(window); });
        help->setToolTip(PlainToolTip(LoadResString(IDS_DISPLAY_TOPIC_HELP)));
    }

    QWidget *videoControl = FindOwnControl(window, IDC_VIDEO_HELP);
    if (m_videos.isEmpty()) {
        if (isPage && videoControl)
            videoControl->hide();
        return;
    }
    if (auto *video = qobject_cast<CThemeButton *>(videoControl)) {
        video->SetFlat(false);
        if (!isPage)
            video->SetToolbarStyle(false);
        video->SetAlign(CImageButton::ALIGN_LEFT);
        const CImageList *images = GetImageListManager().GetImageList(VIDEO_HELP_IMAGE_LIST);
        if (images)
            video->SetBitmaps(CreateImageBitmap(window, images->GetImage(0)), QColor(MAGENTA));
        video->SetTooltipText(LoadResString(IDS_VIDEO_HELP));
        QObject::connect(video, &QPushButton::clicked, window, [this, window] { OnVideoHelp(window); });
    }
}

void CHelpSupport::OnHelpButton(QWidget *window)
{
    unsigned topic = GetHelpTopic();
    if (m_helpMenuId != 0) {
        QWidget *button = FindOwnControl(window, IDC_HELP_BUTTON);
        const std::unique_ptr<QMenu> menu = LoadMenuResource(m_helpMenuId, window);
        // The chosen command number is itself the topic, so the menu's commands must be topic
        // numbers.
        topic = unsigned(TrackMenuReturnCommand(GetSubMenu(menu.get(), 0), MenuPointOf(button, m_helpMenuPosition)));
        // A dismissed menu opens nothing.
        if (topic == 0)
            return;
    }
    GetHelpServices().OpenTopic(topic);
}

QList<QPair<int, QString>> CHelpSupport::GetVideoMenuItems() const
{
    QList<QPair<int, QString>> items;
    for (int i = 0; i < m_videos.size(); ++i) {
        // An unnamed first video fills the format with "1" and its registered title.
        const QString text = !m_videoNames[i].isEmpty()
            ? m_videoNames[i]
            : FillPrintfFields(
                LoadResString(60502), {QString::number(i + 1), GetHelpServices().GetVideoTitle(m_videos[i])});
        // Every video has a command of its own, also past the fifth.
        items.append({ID_VIDEO_FIRST + i, text});
    }
    return items;
}

void CHelpSupport::OnVideoHelp(QWidget *window)
{
    const std::unique_ptr<QMenu> menu = LoadMenuResource(IDR_VIDEO_HELP_MENU, window);
    QMenu *popup = GetSubMenu(menu.get(), 0);
    if (!popup)
        return;
    // The resource supplies the submenu; its own entries give way to the registered videos.
    popup->clear();
    for (const auto &[command, text] : GetVideoMenuItems())
        popup->addAction(MenuText(text))->setData(command);
    auto *button = qobject_cast<CImageButton *>(FindOwnControl(window, IDC_VIDEO_HELP));
    const int command = button ? button->TrackMenu(IDR_VIDEO_HELP_MENU, 1, menu.get())
                               : TrackMenuReturnCommand(popup, MenuPointOf(window, 1));
    // Command 33260 gives index 2; a dismissed menu gives 0, hence a negative index that the range
    // check drops.
    const int index = command - ID_VIDEO_FIRST;
    if (index >= 0 && index < m_videos.size())
        GetHelpServices().PlayVideo(m_videos[index]);
}

bool CHelpSupport::OnHelpKey(QWidget *window, QWidget *control)
{
    return ShowControlHelp(control) || OpenWindowHelp(window);
}

bool CHelpSupport::OpenWindowHelp(QWidget *window)
{
    if (ClickHelpButton(window))
        return true;
    // A window without a help button still has its page when the help knows it; one without stays quiet.
    if (m_helpMenuId != 0 || !GetHelpServices().HasTopic(GetHelpTopic()))
        return false;
    // HasTopic has confirmed the page, so the key counts as handled whatever OpenTopic returns.
    GetHelpServices().OpenTopic(GetHelpTopic());
    return true;
}

bool CHelpSupport::OnContextMenu(QWidget *window, QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        return false;
    // Over bare background childAt gives null, which FindOwningControl passes on as no target.
    QWidget *under = window->childAt(event->pos());
    QWidget *target = FindOwningControl(under, window);
    if (!target)
        return false;
    const unsigned context = GetContextHelpId(target);
    if (context != 0)
        GetHelpServices().ShowContextHelp(GetControlId(target), context, true);
    return true;
}

QWidget *FindOwnControl(QWidget *window, int id)
{
    // The search is recursive and also meets equal numbers inside nested pages; the first match
    // owned by window wins.
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (GetControlId(widget) == id && IsOwnControl(widget, window))
            return widget;
    }
    return nullptr;
}

bool ShowControlHelp(QWidget *control)
{
    // An id the help has nothing for counts as none: F1 then opens the window's page.
    const unsigned context = GetContextHelpId(control);
    return context != 0 && GetHelpServices().ShowContextHelp(GetControlId(control), context, false);
}

void SetWindowHelpTopic(QWidget *window, unsigned topic)
{
    InstallHelpKey(window, [topic] { GetHelpServices().OpenTopic(topic); });
}

void InstallHelpKey(QWidget *widget, std::function<void()> openHelp)
{
    // Qt runs the newest filter first and it consumes F1, so a later call for the same widget
    // overrides an earlier one.
    widget->installEventFilter(new CHelpKeyFilter(widget, std::move(openHelp)));
}

bool IsOwnControl(const QWidget *control, const QWidget *window)
{
    // Starting at the parent means that a page itself belongs to the window around it, while the
    // controls inside the page do not.
    for (const QWidget *parent = control->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        if (parent->property("templateId").isValid())
            return false;
    }
    return true;
}

bool ClickHelpButton(QWidget *window)
{
    // The window's own button, not one of a page or pane inside it, which has a topic of its own.
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (GetControlId(button) == IDC_HELP_BUTTON && IsOwnControl(button, window) && button->isVisibleTo(window)
            && button->isEnabled()) {
            // Emits clicked, so F1 takes the same path as the mouse, help menu included.
            button->click();
            return true;
        }
    }
    return false;
}

unsigned GetContextHelpId(const QWidget *control)
{
    // A property that was not set converts to 0.
    return control ? control->property("helpContextId").toUInt() : 0;
}

void SetContextHelpId(QWidget *control, unsigned id)
{
    if (control)
        control->setProperty("helpContextId", id);
}

QWidget *FindOwningControl(QWidget *widget, const QWidget *window)
{
    // Starts at widget itself, so an unnumbered inner part resolves to the numbered control around
    // it; window is excluded even if it has an id.
    for (; widget && widget != window; widget = widget->parentWidget()) {
        if (widget->property("id").isValid())
            return widget;
    }
    return nullptr;
}
