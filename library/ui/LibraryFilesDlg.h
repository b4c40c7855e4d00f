#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QStringList>

#include <vector>

#include "ui/HelpDialog.h"

class CListCtrlEx;
class CXPMenuButton;
class QPushButton;

// A library dialog that lists the files of one kind in the library folder (the dynamic checklists,
// the risk scoring systems) with their marks: an introduction above the list, the dialog's own
// buttons and Help down its right, Sharing, Manage and Close below them. F5 reads the folder again;
// Enter, unless it presses a button, and a double click run accept().
class CLibraryFilesDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_HELP = 1176;
    static constexpr int IDC_SHARING = 1717;
    static constexpr int IDC_MANAGE = 1602;

protected:
    struct SListSetup
    {
        int id;
        QString objectName;
        QAbstractItemView::SelectionMode selection;
        // The image list of the rows' marks.
        int images;
        // The last column is the description, which takes the width left over.
        QStringList columns;
    };

    CLibraryFilesDlg(unsigned templateId,
        const QString &title,
        const SListSetup &list,
        const QString &intro,
        int introId,
        int closeId,
        QWidget *parent);

    // The dialog's own buttons down the right in this order, then Help, then Sharing, Manage and
    // Close; the Tab order follows them.
    void LayOutButtons(const std::vector<QPushButton *> &buttons);
    // After a fill: every column but the description fits its contents, the list asks for room for
    // those, a good part of the description and a dozen rows, and row (when not -1) is selected.
    void FinishFill(int row);
    void SelectRow(int row);
    // After the rows of row and below it were deleted: the row now at that place, or the last one.
    void SelectAfterDelete(int row);

    // The row whose marks the buttons show (-1: the focused or selected row).
    virtual void UpdateButtons(int row = -1) = 0;
    // Reads the library folder again (F5).
    virtual void OnRefresh() = 0;
    // A command of the Manage or Sharing menu; 0 for none.
    virtual void OnLibraryCommand(int command) = 0;

    void keyPressEvent(QKeyEvent *event) override;

    CListCtrlEx *const m_list;
    QPushButton *const m_help;
    CXPMenuButton *const m_sharing;
    CXPMenuButton *const m_manage;
    QPushButton *const m_close;

private:
    QString m_intro;
    int m_introId;
};
