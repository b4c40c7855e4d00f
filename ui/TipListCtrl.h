#pragma once

#include "ui/EmptyTextListCtrl.h"

// Supplies the tip of a list row.
class ITipTextProvider
{
public:
    virtual ~ITipTextProvider() = default;
    // True with text when row has a tip.
    virtual bool GetTipText(int row, QString &text) = 0;
};

// A check-box list with a tool tip per row, asked from its provider for the row under the pointer.
// Tips are plain text, wrapped at 400 pixels.
class CTipListCtrl : public CEmptyTextListCtrl
{
    Q_OBJECT

public:
    explicit CTipListCtrl(QWidget *parent = nullptr);

    ITipTextProvider *provider = nullptr;

    // The row whose tip a pointer at point shows; -1 for none. Looks only through the visible rows.
    int TipRowAt(const QPoint &point) const;
    // The tip shown for a pointer at point, as the tip window's text; empty for none.
    QString TipTextAt(const QPoint &point) const;

protected:
    bool viewportEvent(QEvent *event) override;
};
