#pragma once

#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CRiskModelBase *m_system = nullptr;
    QString m_title;
};
