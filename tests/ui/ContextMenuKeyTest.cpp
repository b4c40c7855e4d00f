#include "ui/ContextMenuKey.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Records the context-menu events it handles (when it handles them) and the keys but Shift that reach it.
class CMenuRecorder final : public QWidget
{
public:
    explicit CMenuRecorder(bool handles, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_handles(handles)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    QList<QContextMenuEvent::Reason> menus;
    QList<int> keys;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (!m_handles)
            return event->ignore();
        menus << event->reason();
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Shift)
            keys << event->key();
        event->ignore();
    }

private:
    bool m_handles;
};

} // namespace

// Shift+F10 asks the focused control for its menu as the Menu key does, once, even where the control
// leaves the menu to a parent; a control without any menu gets the key as it is.
TEST(ContextMenuKey, ShiftF10OpensTheFocusedControlsMenuOnce)
{
    EnableShiftF10ContextMenus();
    EnableShiftF10ContextMenus(); // a second call adds nothing
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *parent = new CMenuRecorder(true);
    layout->addWidget(parent);
    auto *child = new CMenuRecorder(false, parent);
    auto *alone = new CMenuRecorder(false);
    layout->addWidget(alone);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    child->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([child] { return child->hasFocus(); }));
    QTest::keyClick(child, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(parent->menus, QList<QContextMenuEvent::Reason>{QContextMenuEvent::Keyboard});
    EXPECT_TRUE(child->keys.isEmpty()) << "the key opened the menu";

    alone->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([alone] { return alone->hasFocus(); }));
    QTest::keyClick(alone, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(alone->keys, QList<int>{Qt::Key_F10});
    QTest::keyClick(alone, Qt::Key_F10);
    EXPECT_EQ(parent->menus.size(), 1) << "F10 alone opens no menu";
}
