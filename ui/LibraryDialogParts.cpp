/*
 * Supplies the library dialogs' file list, which runs a callback on a double click, and the
 * factories that give their buttons a text and a control id.
 */
#include "ui/LibraryDialogParts.h"

#include <QMouseEvent>
#include <QPushButton>

#include "ui/UiHelpers.h"
#include "ui/XPMenuButton.h"

void CLibraryFileListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    CListCtrlEx::mouseDoubleClickEvent(event);
    // Checked after the base class, which may have just selected a row; with none selected nothing
    // runs.
    if (onDoubleClick && GetNextSelectedItem() >= 0)
        onDoubleClick();
}

QPushButton *MakeLibraryDialogButton(QWidget *parent, int id, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    button->setAutoDefault(false);
    return button;
}

CXPMenuButton *MakeLibraryDialogMenuButton(QWidget *parent, int id, const QString &text, int menu)
{
    auto *button = new CXPMenuButton(parent);
    button->setText(text);
    SetControlId(button, id);
    button->setAutoDefault(false);
    button->LoadMenu(menu);
    return button;
}
