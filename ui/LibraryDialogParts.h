#pragma once

#include <QString>

#include <functional>

#include "ui/ListCtrlEx.h"

class QPushButton;
class QWidget;
class CXPMenuButton;

// What the library's file dialogs (checklists, risk scoring systems) are made of.

// Their list: a double click, on a row or on the empty space below the rows (where the list keeps the
// previous row selected), acts on the selected file.
class CLibraryFileListCtrl final : public CListCtrlEx
{
public:
    using CListCtrlEx::CListCtrlEx;
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A button of the dialog's column, with its control id; Enter never presses it on its own.
QPushButton *MakeLibraryDialogButton(QWidget *parent, int id, const QString &text);
// The same with the drop-down menu of that number.
CXPMenuButton *MakeLibraryDialogMenuButton(QWidget *parent, int id, const QString &text, int menu);
