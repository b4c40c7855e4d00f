#pragma once

#include <QImage>
#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QAction;
class QMainWindow;
class QModelIndex;
class QMenu;
class QWidget;

class CTutorialDriver;

// One step of a tutorial: what the user does (done as the step begins) and the caption that explains
// it, shown for seconds.
struct STutorialStep
{
    QString caption;
    std::function<void(CTutorialDriver &)> action;
    int seconds = 4;
    // The title of the window the caption speaks of, which the user acts on in each of the step's
    // frames; empty for any. A caption that asks for an action must play before the action's result.
    QString window;
};

// Plays a tutorial's steps on the running program, as a user would: menus opened from the menu bar,
// commands chosen, keys pressed in the focused window, dialogs closed. A frame is taken every
// frameInterval milliseconds, as many as the step's seconds last at the video's frame rate; a step
// that opens a modal dialog does not hold up the frames, which go on in the dialog's own event loop.
// An action whose control cannot be found or is disabled, or that chooses an option or selects an item
// chosen already, fails the tutorial: a caption would promise what the video does not show. So does a
// step whose action changes nothing the program's windows show, one whose frames show another window
// than the one its caption speaks of, and a frame that would show an item's in-place editor open. Each
// frame is taken once the program's windows are on the screen and drawn.
class CTutorialDriver
{
public:
    // Takes one frame of step (0-based) of the steps.
    using FrameSink = std::function<void(const STutorialStep &step, int index, int count)>;
    using FailureSink = std::function<void(const QString &reason)>;

    CTutorialDriver(
        QMainWindow &frame, std::vector<STutorialStep> steps, int frameInterval, FrameSink takeFrame, FailureSink fail);

    // Runs the steps; done is called after the last step's frames.
    void Run(std::function<void()> done);

    // Opens the menus of path from the menu bar, for example {"Tools", "Options..."}, and highlights its
    // last item; "&" marks are ignored.
    void OpenMenu(const QStringList &path);
    // Closes the open menus and chooses the command at path, as a click on it does; an empty path only
    // closes the menus.
    void Choose(const QStringList &path);
    // A key pressed in the window that has the focus.
    void Press(const QKeySequence &key);
    // Text typed into the focused control.
    void Type(const QString &text);
    // Clicks into the field that the label whose text (without "&") is label names, in the active window.
    void FocusField(const QString &label);
    // Clicks the button whose text (without "&") is text, in the active dialog.
    void ClickButton(const QString &text);
    // Clicks the tab whose text (without "&") is text, in the active window.
    void ShowTab(const QString &text);
    // Selects the first item of a list, tree or grid of the active window that shows text, as a click
    // on it does.
    void SelectItem(const QString &text);
    // Opens the context menu of the first item that shows text in a list or tree of the active window,
    // as a right click on it does, and highlights its item highlight; an item selected already is not
    // clicked first, which would start renaming it.
    void OpenContextMenu(const QString &text, const QString &highlight);
    // Highlights the item of the open popup menu whose text (without "&" and shortcut) is text.
    void HighlightInPopup(const QString &text);
    // Chooses that item of the open popup menu, as a click on it does.
    void ChooseInPopup(const QString &text);
    // Closes the active dialog as Escape does.
    void CloseDialog();
    // Brings the program's main window to the front, as a click on it does: what changes is the windows
    // of other programs it covers.
    void ShowProgram();
    // The window the user acts on: the active popup, else the modal dialog, else the main window.
    QWidget *ActiveWindow() const;
    QMainWindow &Frame() { return m_frame; }

private:
    // What the program's shown windows look like: each one's place, whether it is active, and its
    // picture.
    struct SShownWindow
    {
        const QWidget *window;
        QRect geometry;
        bool active;
        QImage picture;
        bool operator==(const SShownWindow &) const = default;
    };
    static std::vector<SShownWindow> ShownWindows();

    void Tick();
    void BeginStep();
    // Makes the window the user acts on the one that takes the keys.
    void TakeKeyboard();
    // Fails the step whose frames show what its caption does not speak of; false when it did.
    bool CheckFrame();
    // Stops the steps and reports why.
    void Fail(const QString &reason);
    QAction *FindAction(const QStringList &path);
    QAction *FindInPopup(const QString &text);
    QAbstractItemView *FindItem(const QString &text, QModelIndex &found);

    QMainWindow &m_frame;
    std::vector<STutorialStep> m_steps;
    FrameSink m_takeFrame;
    FailureSink m_fail;
    std::function<void()> m_done;
    QTimer m_ticker;
    int m_step = -1;
    int m_framesLeft = 0;
    bool m_inFrame = false;
    // The windows as they were before the step's action, until a frame shows them changed.
    std::optional<std::vector<SShownWindow>> m_before;
    bool m_actedOutside = false; // the step's action changes only other programs' windows
};
