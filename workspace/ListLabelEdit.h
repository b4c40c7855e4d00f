#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

#include "ui/EditHandOver.h"

class CListCtrlOD;
class QLineEdit;
class QWidget;

// In-place editing of the labels of a step pane's list. A click on the label of the row that is
// already selected (once the double-click time has passed without a second click), or F2, opens an
// editor over the label; Enter or leaving the editor ends the edit, Escape cancels it. Typing stops at
// the limit, while a longer label from an older file is shown whole and kept unless the user edits it.
// The list never keeps the typed text: a text that differs from the label (case counts) goes to rename
// once the editor has closed, since the rename may ask the user; rename changes the row when it
// accepts the name.
class CListLabelEdit final : public QObject, public IEditHolder
{
    Q_OBJECT

public:
    using Rename = std::function<void(int row, const QString &text)>;
    using CanEdit = std::function<bool(int row)>;

    // Attaches to list, which owns the helper. canEdit (when given) says which rows may be edited.
    CListLabelEdit(CListCtrlOD *list, int limit, Rename rename, CanEdit canEdit = {});

    // Opens the editor over row's label; false when the row may not be edited.
    bool Edit(int row);
    // Closes an open editor without renaming.
    void Cancel();
    // Closes an open editor and renames as leaving it does.
    void HandOverEdit() override { End(true); }
    bool IsEditOpen() const override { return !m_editor.isNull(); }
    QLineEdit *GetEditor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnListMouse(QEvent *event);
    void End(bool keep);

    CListCtrlOD *m_list;
    QWidget *m_viewport;
    int m_limit;
    Rename m_rename;
    CanEdit m_canEdit;
    QPointer<QLineEdit> m_editor;
    int m_row = -1;
    QString m_oldText;
    // The row that was selected when the button went down; a release over it arms the edit.
    int m_pressedSelected = -1;
    int m_armedRow = -1;
    QTimer m_delay;
};
