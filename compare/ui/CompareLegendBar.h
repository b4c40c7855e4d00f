#pragma once

#include <QWidget>

// The legend above the compare table: a swatch of each row background with what it stands for, lines
// of the current file only (yellow), of the other file only (silver) and of both files (white).
class CCompareLegendBar final : public QWidget
{
public:
    explicit CCompareLegendBar(QWidget *parent = nullptr);
};
