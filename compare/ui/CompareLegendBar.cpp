/*
 * Builds a row of colour swatches, each followed by its caption from the string table. The
 * constructor does all the work from one local table, so an entry added there gets its swatch,
 * caption and spacing without further code.
 */
#include "compare/ui/CompareLegendBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "compare/ui/CompareUiStrings.h"
#include "core/services/StringTable.h"

namespace {

constexpr QSize kSwatchSize(22, 12);

QPixmap Swatch(const QColor &colour)
{
    QPixmap pixmap(kSwatchSize);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel outline extends one pixel beyond the given size, so 21 by 11 exactly frames the
    // 22 by 12 pixmap.
    painter.drawRect(0, 0, kSwatchSize.width() - 1, kSwatchSize.height() - 1);
    return pixmap;
}

} // namespace

CCompareLegendBar::CCompareLegendBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CompareLegend"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    const struct
    {
        QColor colour;
        unsigned text;
    } entries[] = {
        {QColor(255, 255, 0), IDS_COMPARE_LEGEND_CURRENT},
        {QColor(192, 192, 192), IDS_COMPARE_LEGEND_OTHER},
        {QColor(255, 255, 255), IDS_COMPARE_LEGEND_BOTH},
    };
    for (const auto &entry : entries) {
        auto *swatch = new QLabel(this);
        swatch->setPixmap(Swatch(entry.colour));
        auto *label = new QLabel(LoadResString(entry.text), this);
        // Plain text keeps markup characters in a loaded caption literal.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(swatch);
        layout->addWidget(label);
        layout->addSpacing(24);
    }
    // The stretch takes the spare width, so the entries stay together when the bar widens.
    layout->addStretch(1);
}
