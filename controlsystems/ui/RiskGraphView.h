#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

class CRiskModelBase;

// The picture of an assessment method: the result each combination of factor levels reaches in the
// method's built-in system, drawn from the system itself. Up to 32 combinations show as a graph, one
// line per path through the factors; more (IEC 62061) as a matrix of the last factor against the
// others. The picture is scaled to the widget.
class CRiskGraphView final : public QWidget
{
    Q_OBJECT

public:
    explicit CRiskGraphView(QWidget *parent = nullptr);

    // The system drawn (null: nothing) and the method's title above it.
    void SetSystem(const CRiskModelBase *system, const QString &title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // One cell of the picture as it is drawn at the widget's size.
    struct SPlacedCell
    {
        QRectF box;
        QString text;
        QFont font;
        QColor fill; // invalid: no fill
        bool header = false;
    };
    // The cells, each column as wide as its widest text needs, in the largest font (up to the widget's
    // own) at which every text fits its cell whole, wrapped onto more lines where the cell is high
    // enough; empty without a system.
    std::vector<SPlacedCell> LayoutCells() const;
    // The rectangle a cell's text takes, wrapped as it is drawn.
    static QRectF TextRect(const SPlacedCell &cell);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int TitleHeight() const;

    const CRiskModelBase *m_system = nullptr;
    QString m_title;
};
