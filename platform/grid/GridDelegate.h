#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

#include "platform/grid/GridListener.h"

class CGridTableModel;
class QKeyEvent;
class QLineEdit;

// The kit's cell controls as editors, chosen by the control id of the cell's style: edit, edit with
// a button, drop-down list, date. While an editor is active every change is reported to the grid's
// owner at once (unless the grid suppresses control reports); the value is stored when the edit
// ends, as one undo step with what the owner wrote meanwhile. An edit keeps out what stored files
// cannot hold and stops at the cell's limit, and tells it beside itself. Escape ends the edit and goes no
// further, so a dialog around the grid stays open.
class CGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Shows a menu for an edit control at a screen point, in place of the standard edit menu.
    using EditMenuHook = std::function<void(QLineEdit *edit, const QPoint &globalPos)>;
    // Adjusts a cell's editor once it is made, before it shows (entries the owner does not offer).
    using EditorHook = std::function<void(QWidget *editor, int row, int col)>;

    explicit CGridDelegate(CGridTableModel &model, QObject *parent = nullptr);

    void SetEditMenuHook(EditMenuHook hook) { m_editMenuHook = std::move(hook); }
    void SetEditorHook(EditorHook hook) { m_editorHook = std::move(hook); }
    // The editor of the cell being edited; none when no edit is active.
    QWidget *GetActiveEditor() const { return m_activeEditor; }
    // Gives the active editor the character that opened it: an edit replaces its text with it (one the
    // edit refuses leaves the text whole and selected, so the next key replaces it), a list chooses its
    // first entry that starts with it.
    void TypeInto(const QKeyEvent &key) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(
        QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QLineEdit *CreateLineEdit(QWidget *parent, int row, int col, int maxLength, bool date) const;
    // Tells the grid's owner, from the event loop, why the value of an ended edit was not taken. What an
    // open editor leaves out of the user's typing is told beside it instead (TellTypingRefusal), so that
    // the editor keeps the focus.
    void RefuseLater(int row, int col, GridInputRefusal reason) const;
    void ShowEditMenu(QLineEdit *edit, const QPoint &globalPos) const;

    CGridTableModel &m_model;
    EditMenuHook m_editMenuHook;
    EditorHook m_editorHook;
    mutable QPointer<QWidget> m_activeEditor;
};
