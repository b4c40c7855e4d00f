/*
 * Switches the list to one-line rows; CListCtrlEx keeps the selection.
 */
#include "ui/KeepSelListCtrl.h"

CKeepSelListCtrl::CKeepSelListCtrl(QWidget *parent)
    : CListCtrlEx(parent)
{
    SetTwoLineRows(false);
}
