#pragma once

#include <QSet>
#include <QString>

#include "ui/CheckListCtrl.h"

// The standard dialog list: one-line rows drawn with ListCtrlDrawItem, check boxes whose states it
// remembers (by the row's first-column text, or in the row's data), and a message painted while the
// list is empty.
class CEmptyTextListCtrl : public CCheckListCtrl
{
    Q_OBJECT

public:
    explicit CEmptyTextListCtrl(QWidget *parent = nullptr);

    // Sets one row's check, or every row's for -1, and records it.
    bool SetCheck(int row, int index);
    // Records the current check states and leaves exactly the rows whose state changed selected.
    bool SyncChecks();

    QString emptyText;
    bool checkByText = true;

protected:
    void DrawItem(QPainter &painter, const QRect &rect, int row) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Record(int row, int index);

    QSet<QString> m_checkedTexts;
};
