#pragma once

#include <QLineEdit>

#include <optional>

#include "ui/core/MaskedText.h"

// An edit with an input mask (typing overwrites, the caret skips literals, keys move between fields,
// Enter walks the fields and then leaves) or, without a mask, a number field in a separator mode.
class CMaskedEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CMaskedEdit(QWidget *parent = nullptr);

    void SetMask(const QString &mask);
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
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Copies the edit's selection into the rules, and the rules' text and selection back.
    void TakeSelection();
    void Show();
    // Pasted, dropped or composed text goes through the mask as typing does.
    void PasteThroughMask(const QString &text);
    bool HandleMaskedKey(QKeyEvent *event);
    bool HandleNumberKey(QKeyEvent *event);
    // The next control in the focus chain; false when this edit is the only one.
    bool FocusNextControl();

    CMaskedText m_text;
};
