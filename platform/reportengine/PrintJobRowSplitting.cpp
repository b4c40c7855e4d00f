// How a print job places a row or form line on the pages: whole where it fits, else split between
// lines over as many pages as it needs, each new page starting with the band's header and the
// headings of the groups it continues.

#include <QFontMetricsF>

#include <algorithm>
#include <limits>

#include "platform/reportengine/PrintJob.h"
#include "platform/reportengine/PrintJobSupport.h"
#include "platform/reportengine/TextRuns.h"

using namespace Qt::Literals::StringLiterals;

std::vector<CPrintJob::SCellText> CPrintJob::CellTexts(const SItem &item) const
{
    const SReportBand &band = m_template.bands[item.band];
    if (item.kind == SItem::FORM_LINE) {
        const double width = Area().width();
        const SReportColumn &column = band.columns[item.column];
        return {{width * FORM_TITLE_SHARE, true, ColumnTitle(column)},
            {width * (1 - FORM_TITLE_SHARE), column.wrap, CellText(band, column, item.row)}};
    }
    std::vector<SCellText> cells;
    const SBandColumns &columns = BandColumns(item.band);
    for (size_t i = 0; i < columns.shown.size(); ++i) {
        const SReportColumn &column = band.columns[columns.shown[i]];
        cells.push_back({columns.widths[i], column.wrap, CellText(band, column, item.row)});
    }
    return cells;
}

double CPrintJob::RestHeight(const SItem &item) const
{
    double height = m_bodyMetrics->lineSpacing() + 2 * CELL_PADDING;
    for (const SCellText &cell : CellTexts(item)) {
        if (item.from == 0) {
            height = std::max(height, Measure(BODY, cell.width, cell.wrap, cell.text));
            continue;
        }
        for (const STextLine &line :
            TextLines(m_font, std::max(1.0, cell.width - 2 * CELL_PADDING), cell.wrap, cell.text)) {
            if (line.top >= item.from)
                height = std::max(height, line.bottom - item.from + 2 * CELL_PADDING);
        }
    }
    return height;
}

// The part ends at the top of the first line, in any cell, that does not fit: every line above it
// fits in every cell, and every line at or below it goes on with the next part.
bool CPrintJob::FitPart(SItem &item, double room) const
{
    std::vector<QList<STextLine>> cells;
    double cut = std::numeric_limits<double>::infinity();
    for (const SCellText &cell : CellTexts(item)) {
        cells.push_back(TextLines(m_font, std::max(1.0, cell.width - 2 * CELL_PADDING), cell.wrap, cell.text));
        for (const STextLine &line : cells.back()) {
            if (line.top >= item.from && line.bottom - item.from + 2 * CELL_PADDING > room) {
                cut = std::min(cut, line.top);
                break;
            }
        }
    }
    if (cut <= item.from)
        return false;
    double height = 0;
    for (const QList<STextLine> &lines : cells) {
        for (const STextLine &line : lines) {
            if (line.top >= item.from && line.top < cut)
                height = std::max(height, line.bottom - item.from);
        }
    }
    item.to = cut;
    item.height = height + 2 * CELL_PADDING;
    return true;
}

double CPrintJob::FreshPageStart(const QStringList &continuedGroups) const
{
    double y = m_top + (m_header ? m_header->height : 0);
    for (int level = 0; level < continuedGroups.size(); ++level)
        y += GroupItem(level, continuedGroups[level] + u" (continued)"_s, false).height;
    return y;
}

void CPrintJob::NewPage(const QStringList &continuedGroups)
{
    m_pages.emplace_back();
    m_pageHasBody = false;
    m_y = m_top;
    if (m_header)
        Place(*m_header);
    for (int level = 0; level < continuedGroups.size(); ++level)
        Place(GroupItem(level, continuedGroups[level] + u" (continued)"_s, false));
}

void CPrintJob::PlaceBody(std::vector<SItem> lead,
    SItem item,
    std::vector<SItem> tail,
    const QStringList &continuedBefore,
    const QStringList &continuedAfter)
{
    auto sum = [](const std::vector<SItem> &items) {
        double height = 0;
        for (const SItem &each : items)
            height += each.height;
        return height;
    };
    // The band's header goes above its first row; a new page places it itself.
    const double header = !m_headerPlaced && m_header ? m_header->height : 0;
    const double block = sum(lead) + item.height + sum(tail);
    bool newPage = false;
    if (m_y + header + block > m_bottom) {
        if (m_pageHasBody && FreshPageStart(continuedBefore) + block <= m_bottom)
            newPage = true;
        else if (!FitPart(item, m_bottom - m_y - header - sum(lead)))
            newPage = true;
    }
    if (newPage) {
        NewPage(continuedBefore);
        item.to = std::numeric_limits<double>::infinity();
        item.height = RestHeight(item);
        if (m_y + block > m_bottom && !FitPart(item, m_bottom - m_y - sum(lead)))
            item.height = RestHeight(item); // not a line fits a page: it is placed whole
    } else if (!m_headerPlaced && m_header) {
        Place(*m_header);
    }
    m_headerPlaced = true;
    for (SItem &each : lead)
        Place(std::move(each));
    Place(item);
    while (item.to < std::numeric_limits<double>::infinity()) {
        item.from = item.to;
        item.to = std::numeric_limits<double>::infinity();
        NewPage(continuedAfter);
        item.height = RestHeight(item);
        if (m_y + item.height > m_bottom && !FitPart(item, m_bottom - m_y))
            item.height = RestHeight(item);
        Place(item);
    }
    if (m_y + sum(tail) > m_bottom)
        NewPage(continuedAfter);
    for (SItem &each : tail)
        Place(std::move(each));
}
