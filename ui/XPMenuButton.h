#pragma once

#include <QPushButton>

#include <memory>

class QMenu;

// A split button: a push button with a 16-pixel arrow part at its right edge that drops a popup menu.
// A command chosen from the menu (or the button's own command, when it has no menu) is reported with
// CommandChosen; a press on the push-button part is an ordinary click. Alt+Down drops the menu.
class CXPMenuButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int ARROW_WIDTH = 16;

    explicit CXPMenuButton(QWidget *parent = nullptr);
    ~CXPMenuButton() override;

    // Loads menu resource id; its first submenu is what the button drops. False when there is none.
    bool LoadMenu(int id);
    void SetSplitArrow(bool split)
    {
        m_splitArrow = split;
        update();
    }
    void SetCommand(int command) { m_command = command; }
    bool HasMenu() const { return m_hasMenu; }
    bool IsMenuShown() const { return m_menuShown; }
    bool IsHot() const { return m_hot; }
    // Whether point (in the button's coordinates) is on the arrow part.
    bool IsOnArrow(const QPoint &point) const;
    // Drops the menu, or reports the button's command when it has none; false when it has neither.
    bool DropMenu();

Q_SIGNALS:
    void CommandChosen(int command);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::unique_ptr<QMenu> m_menu;
    bool m_pressed = false;
    bool m_menuShown = false;
    bool m_hasMenu = false;
    bool m_splitArrow = true;
    int m_command = 0;
    bool m_hot = false;
    bool m_useFirstSubmenu = false;
};
