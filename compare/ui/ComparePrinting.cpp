#include "compare/ui/ComparePrinting.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "compare/ui/CompareTableModel.h"
#include "compare/CompareView.h"

QString FormatPageFooter(const QString &pattern, int page, int pageCount)
{
    QString footer = pattern;
    footer.replace(u'#', QString::number(page));
    footer.replace(u'$', QString::number(pageCount));
    return footer;
}

int PrintCompareTable(
    QPagedPaintDevice &device, const CCompareTableModel &model, const QString &header, const QString &footerPattern)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int lineHeight = metrics.lineSpacing();
    const QRect page(0, 0, device.width(), device.height());
    // One line for the header and one for the footer, each with a blank line between it and the rows.
    const int rowsPerPage = std::max(1, page.height() / lineHeight - 4);
    const int rows = model.rowCount();
    const int pageCount = std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);
    const int tagWidth = int(model.GetColumnWidth(CCompareView::TAG_COLUMN)) * metrics.horizontalAdvance(u'0');

    for (int pageNumber = 1; pageNumber <= pageCount; ++pageNumber) {
        if (pageNumber > 1)
            device.newPage();
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, header);
        int y = 2 * lineHeight;
        const int first = (pageNumber - 1) * rowsPerPage;
        for (int row = first; row < std::min(rows, first + rowsPerPage); ++row, y += lineHeight) {
            const QModelIndex tag = model.index(row, CCompareView::TAG_COLUMN);
            const QModelIndex text = model.index(row, CCompareView::TEXT_COLUMN);
            const QVariant background = model.data(tag, Qt::BackgroundRole);
            if (background.isValid())
                painter.fillRect(QRect(0, y, page.width(), lineHeight), background.value<QColor>());
            const QVariant foreground = model.data(tag, Qt::ForegroundRole);
            painter.setPen(foreground.isValid() ? foreground.value<QColor>() : QColor(Qt::black));
            painter.drawText(QRect(0, y, tagWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                model.data(tag).toString());
            painter.drawText(QRect(tagWidth, y, page.width() - tagWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                model.data(text).toString());
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
            FormatPageFooter(footerPattern, pageNumber, pageCount));
    }
    painter.end();
    return pageCount;
}
