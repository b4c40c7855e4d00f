#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

#include "ui/EditHandOver.h"
#include "ui/ImageComboBox.h"
#include "ui/MaskedEdit.h"

#include <functional>

class QFocusEvent;

// Ends an editor that lost the focus (runs end), unless the focus left for a modal dialog, such as the
// message that tells the user a typed character was refused: the editor stays open under it, so that
// what the user typed is neither ended nor lost, and the focus comes back to it when the dialog closes.
// The window may lose its activation before the dialog is modal: that case is looked at once the
// events of the moment are handled. A save or close meanwhile still takes its text (HandOverOpenEdits).
void EndUnlessLeftForModalDialog(QWidget *editor, const QFocusEvent *event, const std::function<void()> &end);

// Editors of one cell of a list, created with new as children of the list over the cell. They take
// the focus, and when they lose it (Enter, Esc, a click elsewhere, the combo's list closing) report
// the end of the edit exactly once and delete themselves: the owner never deletes them.

// A masked edit over the cell that grows with its text up to the list's right edge.
class CInPlaceEdit : public CMaskedEdit, public IEditHolder
{
    Q_OBJECT

public:
    CInPlaceEdit(
        int row, int column, const QString &initialText, const QVariant &data, QWidget *list, const QRect &cell);

    // Ends the edit without a text.
    void Cancel();
    // Ends the edit with its text.
    void HandOverEdit() override { EndEdit(); }
    bool IsEditOpen() const override { return !m_done; }

Q_SIGNALS:
    // text is empty (nullopt) when the edit was cancelled: the owner keeps the old value.
    void editEnded(int row, int column, const std::optional<QString> &text, const QVariant &data);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void EndEdit();
    void GrowToText();

    int m_row;
    int m_column;
    QVariant m_data;
    bool m_cancelled = false;
    bool m_done = false;
};

// A combo of choices over the cell; the edit reports only when an entry is chosen.
class CInPlaceCombo : public CImageComboBox, public IEditHolder
{
    Q_OBJECT

public:
    CInPlaceCombo(int row, int column, const QStringList &choices, QWidget *list, const QRect &cell);

    void Cancel();
    // Ends the edit with the entry chosen now.
    void HandOverEdit() override { EndEdit(currentIndex()); }
    bool IsEditOpen() const override { return !m_done; }

Q_SIGNALS:
    // text is nullopt when cancelled; object is the chosen entry's object.
    void editEnded(int row, int column, const std::optional<QString> &text, void *object);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hidePopup() override;

private:
    void EndEdit(int chosen);

    int m_row;
    int m_column;
    bool m_cancelled = false;
    bool m_done = false;
};
