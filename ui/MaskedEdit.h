#pragma once

#include <QLineEdit>

#include <optional>

#include "ui/core/MaskedText.h"

// An edit with an input mask (typing overwrites, the caret skips literals, keys move between fields,
// Enter walks the fields and then leaves) or, without a mask, a number field in a separator mode.
// With a mask only typing writes: the fixed text has no clipboard, no context menu and takes no drops.
class CMaskedEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CMaskedEdit(QWidget *parent = nullptr);

    void SetMask(const QString &mask);
    bool IsMaskActive() const { return m_text.IsMaskActive(); }
    void SetText(const std::optional<QString> &text);
    // SetText only when text is not empty.
    void SetInitialText(const QString &text);
    void SetLiteralsInText(bool literals) { m_text.SetLiteralsInText(literals); }
    QString GetMaskedText(int first, int count) const;
    QString GetText() const;
    void ClearInput();
    void SetSeparatorMode(int mode) { m_text.SetSeparatorMode(mode); }
    void FindEditablePos(int start, int end);
    void SelectField(int pos);
    void ReplaceSel(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A drop would write past the mask: none is taken while it is active.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Copies the edit's selection into the rules, and the rules' text and selection back.
    void TakeSelection();
    void Show();
    bool HandleMaskedKey(QKeyEvent *event);
    bool HandleNumberKey(QKeyEvent *event);
    // Enter as it is let go: the next field, or the next control after the last field.
    void OnEnter();
    // The next control in the focus chain; false when this edit is the only one.
    bool FocusNextControl();

    CMaskedText m_text;
    // Enter went down in this edit: only then does its release walk the fields.
    bool m_enterDown = false;
};
