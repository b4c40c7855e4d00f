#include "videos/TutorialDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "videos/FrameRecorder.h"
#include "videos/WindowPaint.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The longest the display may take to map a window the program shows.
constexpr int MAPPING_LIMIT_MS = 10000;

// A control's text as the user reads it: without the mnemonic marks and a menu item's shortcut.
QString Plain(QString text)
{
    return text.section(u'\t', 0, 0).remove(u'&').trimmed();
}

QAction *FindIn(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->isVisible() && Plain(action->text()) == Plain(text))
            return action;
    }
    return nullptr;
}

// Whether a list or tree of a shown window holds an in-place editor open, and on which item (the
// program's views show no editors of their own, persistent ones).
bool FindOpenItemEditor(QString &item)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
            if (!view->isVisible())
                continue;
            for (QWidget *child : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                const QModelIndex index = view->indexAt(child->geometry().center());
                if (child->isVisible() && index.isValid() && view->indexWidget(index) == child) {
                    item = index.data().toString();
                    return true;
                }
            }
        }
    }
    return false;
}

// Selects index as a click on it does. A click on the item that is selected already would instead
// start renaming it, in a view that edits on such a click: that item is only made the current one.
void ClickToSelect(QAbstractItemView &view, const QModelIndex &index)
{
    QItemSelectionModel *selection = view.selectionModel();
    if (selection && selection->isSelected(index)) {
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

} // namespace

CTutorialDriver::CTutorialDriver(
    QMainWindow &frame, std::vector<STutorialStep> steps, int frameInterval, FrameSink takeFrame, FailureSink fail)
    : m_frame(frame)
    , m_steps(std::move(steps))
    , m_takeFrame(std::move(takeFrame))
    , m_fail(std::move(fail))
{
    m_ticker.setInterval(frameInterval);
    QObject::connect(&m_ticker, &QTimer::timeout, [this] { Tick(); });
}

void CTutorialDriver::Run(std::function<void()> done)
{
    m_done = std::move(done);
    m_step = -1;
    m_framesLeft = 0;
    m_ticker.start();
}

void CTutorialDriver::Fail(const QString &reason)
{
    m_ticker.stop();
    m_fail(reason);
}

void CTutorialDriver::Tick()
{
    // Waiting for the windows to be mapped lets the timer in again: that tick waits for this one's frame.
    if (m_inFrame)
        return;
    if (m_framesLeft == 0) {
        if (++m_step == int(m_steps.size())) {
            m_ticker.stop();
            m_done();
            return;
        }
        BeginStep();
        return; // the step's first frame shows what its action did
    }
    const QScopedValueRollback inFrame(m_inFrame, true);
    QString unmapped;
    if (!PaintShownWindows(MAPPING_LIMIT_MS, unmapped)) {
        Fail(u"the window \"%1\" was not on the screen within %2 s"_s.arg(unmapped).arg(MAPPING_LIMIT_MS / 1000));
        return;
    }
    if (!CheckFrame())
        return;
    m_takeFrame(m_steps[size_t(m_step)], m_step, int(m_steps.size()));
    --m_framesLeft;
}

bool CTutorialDriver::CheckFrame()
{
    // An editor left open would stay in the video, over its item, until some later step ends it.
    QString edited;
    if (FindOpenItemEditor(edited)) {
        Fail(u"step %1 would show an in-place editor open on the item %2"_s.arg(m_step + 1).arg(edited));
        return false;
    }
    const STutorialStep &step = m_steps[size_t(m_step)];
    // A caption that asks for an action, played over the action's result, tells what has happened
    // already.
    if (!step.window.isEmpty() && ActiveWindow()->windowTitle() != step.window) {
        Fail(u"step %1 speaks of the window \"%2\" but shows another"_s.arg(m_step + 1).arg(step.window));
        return false;
    }
    // A caption over a picture that does not move says that something happens where nothing does.
    if (m_before && !m_actedOutside) {
        if (ShownWindows() != *m_before)
            m_before.reset();
        else if (m_framesLeft == 1) {
            Fail(u"step %1 changes nothing that the program's windows show"_s.arg(m_step + 1));
            return false;
        }
    }
    return true;
}

std::vector<CTutorialDriver::SShownWindow> CTutorialDriver::ShownWindows()
{
    std::vector<SShownWindow> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown.push_back({window, window->geometry(), window->isActiveWindow(), window->grab().toImage()});
    }
    return shown;
}

void CTutorialDriver::BeginStep()
{
    const STutorialStep &step = m_steps[size_t(m_step)];
    m_framesLeft = step.seconds * CFrameRecorder::FRAMES_PER_SECOND;
    m_before.reset();
    m_actedOutside = false;
    if (!step.action)
        return;
    m_before = ShownWindows();
    // Deferred, so that a modal dialog the action opens runs its own loop while the frames go on.
    QTimer::singleShot(0, &m_frame, [this, action = step.action] { action(*this); });
}

QAction *CTutorialDriver::FindAction(const QStringList &path)
{
    QAction *action = FindIn(m_frame.menuBar()->actions(), path.value(0));
    for (qsizetype k = 1; action && k < path.size(); ++k) {
        QMenu *menu = action->menu();
        if (!menu)
            return nullptr;
        action = FindIn(menu->actions(), path[k]);
    }
    if (!action)
        Fail(u"no menu item %1"_s.arg(path.join(u" > "_s)));
    return action;
}

void CTutorialDriver::OpenMenu(const QStringList &path)
{
    QMenuBar *bar = m_frame.menuBar();
    QAction *title = FindIn(bar->actions(), path.value(0));
    if (!title || !title->menu()) {
        Fail(u"no menu %1"_s.arg(path.value(0)));
        return;
    }
    bar->setActiveAction(title);
    QMenu *menu = title->menu();
    for (qsizetype k = 1; menu && k < path.size(); ++k) {
        QAction *item = FindIn(menu->actions(), path[k]);
        if (!item) {
            Fail(u"no menu item %1"_s.arg(path.mid(0, k + 1).join(u" > "_s)));
            return;
        }
        menu->setActiveAction(item);
        if (QMenu *submenu = item->menu()) {
            submenu->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
            menu = submenu;
        } else {
            menu = nullptr;
        }
    }
}

void CTutorialDriver::Choose(const QStringList &path)
{
    QAction *action = path.isEmpty() ? nullptr : FindAction(path);
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (action && action->isEnabled())
        action->trigger();
    else if (action)
        Fail(u"%1 is disabled"_s.arg(path.join(u" > "_s)));
}

QWidget *CTutorialDriver::ActiveWindow() const
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return &m_frame;
}

void CTutorialDriver::TakeKeyboard()
{
    // A window manager gives the keyboard to the window in front when the one that had it closes; on a
    // display without one (offscreen) nobody does, and the keys would reach no shortcut.
    QWidget *window = ActiveWindow();
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}

void CTutorialDriver::Press(const QKeySequence &key)
{
    TakeKeyboard();
    QWidget *window = ActiveWindow();
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    const QKeyCombination combination = key[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

void CTutorialDriver::Type(const QString &text)
{
    TakeKeyboard();
    QWidget *target = QApplication::focusWidget();
    QTest::keyClicks(target ? target : ActiveWindow(), text);
}

void CTutorialDriver::FocusField(const QString &label)
{
    for (QLabel *shown : ActiveWindow()->findChildren<QLabel *>()) {
        if (shown->isVisible() && shown->buddy() && Plain(shown->text()) == Plain(label)) {
            QWidget *field = shown->buddy();
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            field->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    Fail(u"no field %1"_s.arg(label));
}

void CTutorialDriver::ClickButton(const QString &text)
{
    for (QAbstractButton *button : ActiveWindow()->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && Plain(button->text()) == Plain(text)) {
            if (!button->isEnabled())
                Fail(u"the button %1 is disabled"_s.arg(text));
            else if (qobject_cast<QRadioButton *>(button) && button->isChecked())
                Fail(u"the option %1 is chosen already: a click on it shows nothing"_s.arg(text));
            else
                button->click();
            return;
        }
    }
    Fail(u"no button %1"_s.arg(text));
}

void CTutorialDriver::ShowTab(const QString &text)
{
    for (QTabBar *bar : ActiveWindow()->findChildren<QTabBar *>()) {
        for (int k = 0; bar->isVisible() && k < bar->count(); ++k) {
            if (Plain(bar->tabText(k)) == Plain(text)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(k).center());
                return;
            }
        }
    }
    Fail(u"no tab %1"_s.arg(text));
}

QAbstractItemView *CTutorialDriver::FindItem(const QString &text, QModelIndex &found)
{
    for (QAbstractItemView *view : ActiveWindow()->findChildren<QAbstractItemView *>()) {
        QAbstractItemModel *model = view->model();
        if (!view->isVisible() || !model || model->rowCount() == 0)
            continue;
        const QModelIndexList matches = model->match(
            model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchContains | Qt::MatchRecursive | Qt::MatchWrap);
        if (matches.isEmpty())
            continue;
        found = matches.first();
        if (auto *tree = qobject_cast<QTreeView *>(view)) {
            for (QModelIndex parent = found.parent(); parent.isValid(); parent = parent.parent())
                tree->expand(parent);
        }
        view->setFocus(Qt::MouseFocusReason);
        view->scrollTo(found);
        return view;
    }
    Fail(u"no item %1"_s.arg(text));
    return nullptr;
}

void CTutorialDriver::SelectItem(const QString &text)
{
    QModelIndex found;
    QAbstractItemView *view = FindItem(text, found);
    if (!view)
        return;
    const QItemSelectionModel *selection = view->selectionModel();
    if (selection && selection->isSelected(found) && selection->currentIndex() == found)
        Fail(u"the item %1 is selected already: selecting it shows nothing"_s.arg(text));
    else
        ClickToSelect(*view, found);
}

void CTutorialDriver::OpenContextMenu(const QString &text, const QString &highlight)
{
    QModelIndex found;
    QAbstractItemView *view = FindItem(text, found);
    if (!view)
        return;
    ClickToSelect(*view, found);
    const QPoint at = view->visualRect(found).center();
    // The menu runs its own loop until an item is chosen: the highlight comes from within it. The call
    // waits on the application, not the window: opening the menu first runs the calls waiting for the
    // window (its editors hand over their text), and the highlight must not be one of them.
    QTimer::singleShot(0, qApp, [this, highlight] { HighlightInPopup(highlight); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
}

QAction *CTutorialDriver::FindInPopup(const QString &text)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *action = menu ? FindIn(menu->actions(), text) : nullptr;
    if (!action)
        Fail(u"no item %1 in the open menu"_s.arg(text));
    return action;
}

void CTutorialDriver::HighlightInPopup(const QString &text)
{
    if (QAction *action = FindInPopup(text))
        qobject_cast<QMenu *>(QApplication::activePopupWidget())->setActiveAction(action);
}

void CTutorialDriver::ChooseInPopup(const QString &text)
{
    QAction *action = FindInPopup(text);
    if (!action)
        return;
    if (!action->isEnabled()) {
        Fail(u"%1 is disabled in the open menu"_s.arg(text));
        return;
    }
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // As a click does: the menu closes and returns the item to whoever opened it.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

void CTutorialDriver::CloseDialog()
{
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
    else if (QWidget *window = QApplication::activeModalWidget())
        window->close();
}

void CTutorialDriver::ShowProgram()
{
    m_actedOutside = true;
    m_frame.raise();
    m_frame.activateWindow();
}
