#pragma once

#include "ui/ListCtrlEx.h"

// A plain one-line report list that keeps a row selected when a click lands on empty space.
class CKeepSelListCtrl : public CListCtrlEx
{
    Q_OBJECT

public:
    explicit CKeepSelListCtrl(QWidget *parent = nullptr);
};
