#include "videos/TutorialDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "videos/FrameRecorder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Plain(QString text)
{
    return text.remove(u'&').trimmed();
}

QAction *FindIn(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->isVisible() && Plain(action->text()) == Plain(text))
            return action;
    }
    return nullptr;
}

} // namespace

CTutorialDriver::CTutorialDriver(QMainWindow &frame, CFrameRecorder &recorder, std::vector<STutorialStep> steps)
    : m_frame(frame)
    , m_recorder(recorder)
    , m_steps(std::move(steps))
{
    m_ticker.setInterval(1000 / CFrameRecorder::FRAMES_PER_SECOND);
    QObject::connect(&m_ticker, &QTimer::timeout, [this] { Tick(); });
}

void CTutorialDriver::Run(std::function<void()> done)
{
    m_done = std::move(done);
    m_step = -1;
    m_framesLeft = 0;
    m_ticker.start();
}

void CTutorialDriver::Tick()
{
    if (m_framesLeft == 0) {
        if (++m_step == int(m_steps.size())) {
            m_ticker.stop();
            m_done();
            return;
        }
        BeginStep();
        return; // the step's first frame shows what its action did
    }
    const STutorialStep &step = m_steps[size_t(m_step)];
    m_recorder.AddFrame(GrabScreen(), step.caption, m_step + 1, int(m_steps.size()));
    --m_framesLeft;
}

void CTutorialDriver::BeginStep()
{
    const STutorialStep &step = m_steps[size_t(m_step)];
    m_framesLeft = step.seconds * CFrameRecorder::FRAMES_PER_SECOND;
    // Deferred, so that a modal dialog the action opens runs its own loop while the frames go on.
    if (step.action)
        QTimer::singleShot(0, &m_frame, [this, action = step.action] { action(*this); });
}

QImage CTutorialDriver::GrabScreen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QAction *CTutorialDriver::FindAction(const QStringList &path) const
{
    QAction *action = FindIn(m_frame.menuBar()->actions(), path.value(0));
    for (qsizetype k = 1; action && k < path.size(); ++k) {
        QMenu *menu = action->menu();
        if (!menu)
            return nullptr;
        action = FindIn(menu->actions(), path[k]);
    }
    if (!action)
        qWarning("tutorial: no menu item %s", qPrintable(path.join(u" > "_s)));
    return action;
}

void CTutorialDriver::OpenMenu(const QStringList &path)
{
    QMenuBar *bar = m_frame.menuBar();
    QAction *title = FindIn(bar->actions(), path.value(0));
    if (!title || !title->menu())
        return;
    bar->setActiveAction(title);
    QMenu *menu = title->menu();
    for (qsizetype k = 1; menu && k < path.size(); ++k) {
        QAction *item = FindIn(menu->actions(), path[k]);
        if (!item)
            return;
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
        qWarning("tutorial: %s is disabled", qPrintable(path.join(u" > "_s)));
}

QWidget *CTutorialDriver::ActiveWindow() const
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return &m_frame;
}

void CTutorialDriver::Press(const QKeySequence &key)
{
    QWidget *window = ActiveWindow();
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    const QKeyCombination combination = key[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

void CTutorialDriver::Type(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClicks(target ? target : ActiveWindow(), text);
}

void CTutorialDriver::ClickButton(const QString &text)
{
    for (QAbstractButton *button : ActiveWindow()->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && Plain(button->text()) == Plain(text)) {
            button->click();
            return;
        }
    }
    qWarning("tutorial: no button %s", qPrintable(text));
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
    qWarning("tutorial: no tab %s", qPrintable(text));
}

void CTutorialDriver::SelectItem(const QString &text)
{
    for (QAbstractItemView *view : ActiveWindow()->findChildren<QAbstractItemView *>()) {
        QAbstractItemModel *model = view->model();
        if (!view->isVisible() || !model || model->rowCount() == 0)
            continue;
        const QModelIndexList found = model->match(
            model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchContains | Qt::MatchRecursive | Qt::MatchWrap);
        if (found.isEmpty())
            continue;
        if (auto *tree = qobject_cast<QTreeView *>(view)) {
            for (QModelIndex parent = found.first().parent(); parent.isValid(); parent = parent.parent())
                tree->expand(parent);
        }
        view->setFocus(Qt::MouseFocusReason);
        view->scrollTo(found.first());
        const QRect cell = view->visualRect(found.first());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        return;
    }
    qWarning("tutorial: no item %s", qPrintable(text));
}

void CTutorialDriver::CloseDialog()
{
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
    else if (QWidget *window = QApplication::activeModalWidget())
        window->close();
}
