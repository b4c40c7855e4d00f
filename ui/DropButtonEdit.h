#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLineEdit;

// An edit field with a 16-pixel drop button at its right edge that drops a window of the derived
// class's choosing: the base of the date and check combos. To its dialog it answers like an edit
// field and reports what happens through notify(code), with the codes of a combo box.
class CDropButtonEdit : public QWidget
{
    Q_OBJECT

public:
    // The notification codes.
    static constexpr int NOTIFY_SET_FOCUS = 3;
    static constexpr int NOTIFY_KILL_FOCUS = 4;
    static constexpr int NOTIFY_CLOSE_UP = 9;
    static constexpr int NOTIFY_EDIT_CHANGE = 0x0300;

    // The id of the edit field inside the control.
    static constexpr int EDIT_ID = 26;
    static constexpr int BUTTON_WIDTH = 16;

    // A style with either of its two lowest bits set (a drop-down or drop-down list combo in a
    // dialog template) makes the edit field read-only.
    explicit CDropButtonEdit(QWidget *parent = nullptr, unsigned style = 0);
    ~CDropButtonEdit() override;

    QString GetText() const;
    virtual void SetText(const QString &text);
    void LimitText(int limit);
    bool GetModify() const;
    void SetModify(bool modified);
    // A read-only control shows no drop button.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }

    QLineEdit *GetEdit() const { return m_edit; }
    QWidget *GetDropDown() const { return m_dropDown; }
    bool IsDroppedDown() const;
    QRect GetButtonRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void notify(int code);

protected:
    // What the drop button and F4 do.
    virtual void DropDown() = 0;
    // The edit field lost the focus: derived controls hide their drop-down.
    virtual void OnEditKillFocus() = 0;
    // The user hid the drop-down (Escape, or the drop button while open).
    virtual void OnCloseUp();
    // The picture on the drop button: a down arrow.
    virtual QPixmap GetButtonPixmap() const;

    // The derived class's drop-down, shown as a popup below the control; owned from then on.
    void SetDropDown(QWidget *dropDown);
    // Shows the drop-down below the control, or hides it and reports the close-up when shown.
    void ToggleDropDown();
    // Hides the drop-down without reporting anything.
    void HideDropDown();
    // The user closed the drop-down: hide it, focus the edit field, report the close-up.
    void CloseFromUser();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool HasButton() const;
    void LayOut();
    void SetButtonDown(bool down);
    void DropFromKeyboard();

    QLineEdit *m_edit = nullptr;
    QPointer<QWidget> m_dropDown;
    bool m_readOnly = false;
    bool m_buttonDown = false;
};
