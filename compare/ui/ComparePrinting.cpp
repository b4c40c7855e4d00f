/*
 * Prints the table of a comparison as pages of fixed-pitch text, in two passes over its rows. The
 * first pass wraps each row to learn how many lines it takes, and the page count shown in the
 * footers follows from that; the second draws the lines and breaks the pages. Both passes must
 * wrap with the same width and metrics, or the count in the footers would not match the pages
 * drawn. The printer is chosen through a replaceable function, with the print dialog as the
 * default.
 */
#include "compare/ui/ComparePrinting.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <vector>

#include "compare/CompareView.h"
#include "compare/LineWrapping.h"
#include "compare/ui/CompareTableModel.h"
#include "platform/reportengine/TextRuns.h"

namespace {

// While this is empty, ChooseComparePrinter shows the print dialog.
ComparePrinterChooser g_chooser;

// True for an empty text as well, so WrapText gives an empty row one line rather than none.
bool IsLatin1(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// The lines of a row's text within width: by the characters of the fixed-pitch font, and narrower
// where a character of another script is wider than the font's own.
QStringList WrapText(const QString &text, int width, const QFontMetrics &metrics)
{
    // Kept at 1 or more because the width is divided by it next.
    const int character = std::max(1, metrics.horizontalAdvance(u'0'));
    int columns = std::max(1, width / character);
    const bool latin1 = IsLatin1(text);
    if (text.size() <= columns && latin1)
        return {text};
    QStringList lines = WrapFixedPitch(text, columns, CCompareView::TAB_WIDTH);
    // Each pass measures the wrapped lines and wraps again with fewer columns, until the widest
    // line fits, 2 columns are reached or 8 passes are done.
    for (int tries = 0; tries < 8 && !latin1; ++tries) {
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
        if (widest <= width || columns <= 2)
            break;
        // Scales the columns by how far the widest line overshoots: 100 columns in a width of 700,
        // with a line measuring 1400, become 50. The product is taken in 64 bits so that it does
        // not overflow an int.
        columns = std::max(2, int(qint64(columns) * width / widest));
        lines = WrapFixedPitch(text, columns, CCompareView::TAB_WIDTH);
    }
    return lines;
}

} // namespace

QString FormatPageFooter(const QString &pattern, int page, int pageCount)
{
    QString footer = pattern;
    footer.replace(u'#', QString::number(page));
    footer.replace(u'$', QString::number(pageCount));
    return footer;
}

int PrintCompareTable(QPainter &painter,
    QPagedPaintDevice &device,
    const CCompareTableModel &model,
    const QString &header,
    const QString &footerPattern,
    const ComparePrintProgress &progress)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9);
    painter.setFont(font);
    // Measured for the device rather than the screen, so that widths and line heights are in the
    // units the page is drawn in.
    const QFontMetrics metrics(font, &device);
    const int lineHeight = metrics.lineSpacing();
    const QRect page(0, 0, device.width(), device.height());
    // One line for the header and one for the footer, each with a blank line between it and the rows.
    const int linesPerPage = std::max(1, page.height() / lineHeight - 4);
    const int rows = model.rowCount();
    const int tagWidth = int(model.GetColumnWidth(CCompareView::TAG_COLUMN)) * metrics.horizontalAdvance(u'0');
    const int textWidth = page.width() - tagWidth;
    auto textOf = [&](int row) { return model.data(model.index(row, CCompareView::TEXT_COLUMN)).toString(); };
    // Drawn run by run, so that a PDF's text layer gives back each line drawn.
    auto drawText = [&](const QRect &box, int flags, const QString &text) {
        DrawAlignedText(painter, font, box, flags, text);
    };

    // The pages follow from the lines each row takes.
    std::vector<int> lineCounts(size_t(rows), 1);
    qint64 lines = 0;
    for (int row = 0; row < rows; ++row) {
        lineCounts[size_t(row)] = int(WrapText(textOf(row), textWidth, metrics).size());
        lines += lineCounts[size_t(row)];
    }
    // Rounds up: 130 lines at 60 to a page give (130 + 59) / 60 = 3 pages. A table without rows
    // still counts as one page, with its header and footer.
    const int pageCount = int(std::max<qint64>(1, (lines + linesPerPage - 1) / linesPerPage));

    int pageNumber = 0;
    int y = 0;
    int linesOnPage = linesPerPage; // a first line starts the first page
    auto drawFooter = [&] {
        painter.setPen(Qt::black);
        drawText(QRect(0, page.height() - lineHeight, page.width(), lineHeight),
            Qt::AlignHCenter | Qt::AlignVCenter,
            FormatPageFooter(footerPattern, pageNumber, pageCount));
    };
    // Draws the footer of the page before while the painter still stands on it, then asks progress
    // and begins the next page. On false the new page is not begun, and the caller returns 0.
    auto startPage = [&] {
        if (pageNumber > 0)
            drawFooter();
        ++pageNumber;
        if (progress && !progress(pageNumber, pageCount))
            return false;
        // The painter was begun on the first page, so the device is asked for a new one from the
        // second page on.
        if (pageNumber > 1)
            device.newPage();
        painter.setPen(Qt::black);
        drawText(QRect(0, 0, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, header);
        y = 2 * lineHeight;
        linesOnPage = 0;
        return true;
    };
    if (rows == 0 && !startPage())
        return 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex tag = model.index(row, CCompareView::TAG_COLUMN);
        const QVariant background = model.data(tag, Qt::BackgroundRole);
        const QVariant foreground = model.data(tag, Qt::ForegroundRole);
        // A row counted as one line in the first pass is drawn without wrapping it again.
        const QStringList textLines =
            lineCounts[size_t(row)] == 1 ? QStringList{textOf(row)} : WrapText(textOf(row), textWidth, metrics);
        // The page is checked before each line, not before each row, so a long row can continue on
        // the next page; its tag stands beside its first line alone.
        for (qsizetype line = 0; line < textLines.size(); ++line, ++linesOnPage, y += lineHeight) {
            if (linesOnPage == linesPerPage && !startPage())
                return 0;
            if (background.isValid())
                painter.fillRect(QRect(0, y, page.width(), lineHeight), background.value<QColor>());
            painter.setPen(foreground.isValid() ? foreground.value<QColor>() : QColor(Qt::black));
            if (line == 0)
                drawText(
                    QRect(0, y, tagWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, model.data(tag).toString());
            drawText(QRect(tagWidth, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, textLines.at(line));
        }
    }
    // startPage draws the footer of the page it leaves, so the last page gets its footer here.
    drawFooter();
    return pageCount;
}

bool ChooseComparePrinter(QWidget *parent, QPrinter &printer)
{
    if (g_chooser)
        return g_chooser(parent, printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

ComparePrinterChooser InstallComparePrinterChooser(ComparePrinterChooser chooser)
{
    // After the swap the parameter holds the chooser installed before, which is empty if there was
    // none.
    std::swap(chooser, g_chooser);
    return chooser;
}
