#include "platform/reportengine/PrintJob.h"

#include <QBuffer>
#include <QColor>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextLayout>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/reportengine/ReportTable.h"
#include "platform/reportengine/TextRuns.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Layout units are points; fonts are sized in those units so that a painter scaled to any device
// draws the same page.
constexpr int BODY_SIZE = 8;
constexpr int TITLE_SIZE = 13;
constexpr double CELL_PADDING = 2;
constexpr double BAND_GAP = 6;
// A form line's share of the width for the title; the cell takes the rest.
constexpr double FORM_TITLE_SHARE = 0.55;

QFont MakeFont(int size, bool bold)
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QPageLayout DefaultPageLayout(int orientation)
{
    const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
    return QPageLayout(QPageSize(metric ? QPageSize::A4 : QPageSize::Letter),
        orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(36, 36, 36, 36),
        QPageLayout::Point);
}

QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

int FindColumn(const IReportTable &table, const QString &name)
{
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (table.ColumnName(column) == name)
            return column;
    }
    return -1;
}

QString CellString(const QVariant &cell)
{
    if (!cell.isValid())
        return QString();
    if (cell.typeId() == QMetaType::Double)
        return NumberText(cell.toDouble());
    return cell.toString();
}

// A text with no control characters, which drawText would treat in ways of its own.
bool IsPlainLine(const QString &text)
{
    return std::none_of(
        text.cbegin(), text.cend(), [](QChar letter) { return letter.unicode() < 0x20 || letter.unicode() == 0x9C; });
}

bool Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// Writes bytes to path through a save file, so the old file stays until every byte is on disk. A write
// the system cuts short (a full disk, a file size limit) is repeated for the rest: a short count alone
// raises no error, and the save file would commit a cut-off file as a success.
bool SaveBytes(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(reason, u"%1: %2"_s.arg(path, file.errorString()));
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return Fail(reason, u"%1: %2"_s.arg(path, error));
        }
        written += count;
    }
    if (!file.commit())
        return Fail(reason, u"%1: %2"_s.arg(path, file.errorString()));
    return true;
}

QString CsvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

// Qt's PDF writer compresses every page through two fresh 10 MB buffers. With glibc's defaults
// those are mapped and unmapped, or trimmed off the heap and grown again, once per page, and the
// kernel zeroes the memory each time: more than the compression itself. Keeping that much free heap
// makes the buffers cheap to reuse.
void KeepPageBuffers()
{
#ifdef __GLIBC__
    static const bool kept = [] {
        constexpr int LARGE = 32 << 20;
        return mallopt(M_MMAP_THRESHOLD, LARGE) == 1 && mallopt(M_TRIM_THRESHOLD, 2 * LARGE) == 1;
    }();
    Q_UNUSED(kept);
#endif
}

} // namespace

CPrintJob::CPrintJob(SReportTemplate layout)
    : m_template(std::move(layout))
    , m_pageLayout(DefaultPageLayout(m_template.orientation))
    , m_font(MakeFont(BODY_SIZE, false))
    , m_boldFont(MakeFont(BODY_SIZE, true))
    , m_titleFont(MakeFont(TITLE_SIZE, true))
{
}

CPrintJob::~CPrintJob() = default;

const IReportTable *CPrintJob::Table(int index) const
{
    return index >= 0 && size_t(index) < m_tables.size() ? m_tables[size_t(index)] : nullptr;
}

bool CPrintJob::BindTable(int index, const IReportTable *table, QString *reason)
{
    if (index < 0 || !table)
        return Fail(reason, u"no table to bind"_s);
    auto need = [&](const QString &column) {
        return column.isEmpty() || FindColumn(*table, column) >= 0
            || Fail(reason, u"table %1 has no column \"%2\""_s.arg(index).arg(column));
    };
    for (const SReportCaption &caption : m_template.captions) {
        if (caption.table == index && !need(caption.column))
            return false;
    }
    for (const SReportBand &band : m_template.bands) {
        for (const SReportGroup &group : band.groups) {
            if (band.table == index && !need(group.column))
                return false;
            if (group.joinTable == index && (!need(group.joinId) || !need(group.joinName)))
                return false;
        }
        if (band.table != index)
            continue;
        if (!need(band.sort))
            return false;
        for (const SReportColumn &column : band.columns) {
            if (!need(column.name) || !need(column.background))
                return false;
        }
    }
    for (const SReportBand &band : m_template.bands) {
        for (const SReportColumn &column : band.columns) {
            if (column.joinTable == index && (!need(column.joinId) || !need(column.joinName)))
                return false;
            if (index == 0 && !need(column.titleColumn))
                return false;
        }
    }
    if (m_tables.size() <= size_t(index))
        m_tables.resize(size_t(index) + 1, nullptr);
    m_tables[size_t(index)] = table;
    m_joins.clear();
    m_joinedNumbers.clear();
    m_columnCache.clear();
    m_layoutStarted = false;
    return true;
}

bool CPrintJob::CheckBindings(QString *reason) const
{
    const int highest = m_template.HighestTable();
    for (int index = 0; index <= highest; ++index) {
        bool used = false;
        for (const SReportBand &band : m_template.bands) {
            used = used || band.table == index;
            for (const SReportGroup &group : band.groups)
                used = used || group.joinTable == index;
            for (const SReportColumn &column : band.columns)
                used = used || column.joinTable == index || (index == 0 && !column.titleColumn.isEmpty());
        }
        for (const SReportCaption &caption : m_template.captions)
            used = used || (caption.table == index && !caption.column.isEmpty());
        if (used && !Table(index))
            return Fail(reason, u"the template reads table %1, which the report does not have"_s.arg(index));
    }
    return true;
}

void CPrintJob::SetPageLayout(const QPageLayout &layout)
{
    m_pageLayout = layout;
    m_layoutStarted = false;
}

std::vector<int> CPrintJob::SortedRows(const SReportBand &band) const
{
    const IReportTable &table = *Table(band.table);
    std::vector<int> rows(size_t(table.RowCount()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    const int sort = band.sort.isEmpty() ? -1 : FindColumn(table, band.sort);
    if (sort >= 0) {
        std::vector<QVariant> keys(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            keys[i] = table.Cell(int(i), sort);
        std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) {
            const QVariant &x = keys[size_t(a)];
            const QVariant &y = keys[size_t(b)];
            if (x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double)
                return x.toDouble() < y.toDouble();
            return x.toString() < y.toString();
        });
    }
    return rows;
}

int CPrintJob::Column(const IReportTable &table, const QString &name) const
{
    QHash<QString, int> &columns = m_columnCache[&table];
    const auto found = columns.constFind(name);
    if (found != columns.constEnd())
        return *found;
    const int column = FindColumn(table, name);
    columns.insert(name, column);
    return column;
}

QString CPrintJob::JoinedText(
    const void *owner, const QVariant &value, int joinTable, const QString &joinId, const QString &joinName) const
{
    const IReportTable *join = Table(joinTable);
    if (!join)
        return CellString(value);
    // Joins are looked up once per group or column of the template, not once per cell.
    auto found = m_joins.constFind(owner);
    if (found == m_joins.constEnd()) {
        QHash<QString, QString> names;
        const int idColumn = FindColumn(*join, joinId);
        const int nameColumn = FindColumn(*join, joinName);
        for (int r = join->RowCount() - 1; r >= 0; --r)
            names.insert(CellString(join->Cell(r, idColumn)), CellString(join->Cell(r, nameColumn)));
        found = m_joins.insert(owner, names);
    }
    // Ids are numbers, and writing one out for every cell costs more than the look-up: each number
    // is written once. NaN is never equal to itself, so it is written every time.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        QHash<double, QString> &byNumber = m_joinedNumbers[owner];
        if (const auto known = byNumber.constFind(number); known != byNumber.constEnd())
            return *known;
        const QString text = found->value(CellString(value));
        if (number == number)
            byNumber.insert(number, text);
        return text;
    }
    return found->value(CellString(value));
}

QString CPrintJob::GroupText(const SReportGroup &group, const IReportTable &table, int row) const
{
    const QString text =
        JoinedText(&group, table.Cell(row, Column(table, group.column)), group.joinTable, group.joinId, group.joinName);
    return group.label.isEmpty() ? text : group.label + u' ' + text;
}

QString CPrintJob::ColumnTitle(const SReportColumn &column) const
{
    const IReportTable *info = Table(0);
    if (column.titleColumn.isEmpty() || !info || info->RowCount() == 0)
        return column.title;
    return CellString(info->Cell(0, FindColumn(*info, column.titleColumn)));
}

QString CPrintJob::CellText(const SReportBand &band, const SReportColumn &column, int row) const
{
    const IReportTable &table = *Table(band.table);
    const QString text = JoinedText(
        &column, table.Cell(row, Column(table, column.name)), column.joinTable, column.joinId, column.joinName);
    if (column.letters.isEmpty())
        return text;
    for (QChar letter : column.letters) {
        if (text.contains(letter))
            return u"Yes"_s;
    }
    return QString();
}

double CPrintJob::ColumnWidth(const SReportBand &band, const SReportColumn &column) const
{
    double shares = 0;
    for (const SReportColumn &each : band.columns)
        shares += each.width;
    return m_pageLayout.paintRect(QPageLayout::Point).width() * column.width / shares;
}

double CPrintJob::Measure(bool bold, double width, bool wrap, const QString &text) const
{
    const QFontMetricsF &metrics = bold ? *m_boldMetrics : *m_bodyMetrics;
    if (!wrap)
        return metrics.lineSpacing() + 2 * CELL_PADDING;
    QHash<QString, double> &heights = m_heights[{bold, width}];
    if (const auto found = heights.constFind(text); found != heights.constEnd())
        return *found;
    const double inner = std::max(1.0, width - 2 * CELL_PADDING);
    double height = 0;
    // A text far longer than its cell is broken into lines at once: when it takes more than one, it
    // cannot have fit on one line, and it is shaped once, not twice.
    if (text.size() * metrics.averageCharWidth() > 2 * inner && IsPlainLine(text)) {
        QTextLayout layout(text, bold ? m_boldFont : m_font);
        const double lines = LayOutLines(layout, inner, metrics.leading());
        if (layout.lineCount() > 1)
            height = lines + 2 * CELL_PADDING;
    }
    // Most cells hold one short line: only a text that does not fit is wrapped to measure it.
    if (height == 0) {
        height = !text.contains(u'\n') && metrics.horizontalAdvance(text) <= inner
            ? metrics.lineSpacing() + 2 * CELL_PADDING
            : metrics.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, text).height() + 2 * CELL_PADDING;
    }
    heights.insert(text, height);
    return height;
}

void CPrintJob::Place(SItem item, bool keepOnPage)
{
    if (!keepOnPage && m_y + item.height > m_bottom && m_y > m_top) {
        m_pages.emplace_back();
        m_y = m_top;
    }
    item.y = m_y;
    m_y += item.height;
    m_pages.back().items.push_back(std::move(item));
}

// Moves the last item, which opened a new page, below the band's column headers.
void CPrintJob::RepeatHeaderAbove()
{
    SItem moved = m_pages.back().items.back();
    m_pages.back().items.clear();
    m_y = m_top;
    Place(m_header, true);
    Place(moved, true);
}

void CPrintJob::StartLayout()
{
    m_pages.clear();
    m_pages.emplace_back();
    m_bodyMetrics = std::make_unique<QFontMetricsF>(m_font);
    m_boldMetrics = std::make_unique<QFontMetricsF>(m_boldFont);
    const QRectF area = m_pageLayout.paintRect(QPageLayout::Point);
    const double line = m_bodyMetrics->lineSpacing();
    m_top = area.top() + line * 2;
    m_bottom = area.bottom() - line * 2;
    m_y = m_top;
    m_band = -1;
    m_rows.clear();
    m_next = 0;
    m_layoutStarted = true;
    m_heights.clear();
    m_layoutDone = false;

    if (!m_template.title.isEmpty())
        Place({SItem::TITLE, -1, -1, m_template.title, 0, QFontMetricsF(m_titleFont).lineSpacing() * 1.5}, true);
    for (int i = 0; i < m_template.captions.size(); ++i) {
        const SReportCaption &caption = m_template.captions[i];
        QString text = caption.text;
        if (const IReportTable *table = Table(caption.table); table && !caption.column.isEmpty())
            text = table->RowCount() > 0 ? CellString(table->Cell(0, Column(*table, caption.column))) : QString();
        const QString shown = caption.label.isEmpty() ? text : caption.label + u' ' + text;
        const double height =
            m_bodyMetrics->boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::TextWordWrap, shown).height();
        Place({SItem::CAPTION, -1, i, shown, 0, height + CELL_PADDING}, false);
    }
}

bool CPrintJob::StartNextBand()
{
    while (++m_band < m_template.bands.size()) {
        const SReportBand &band = m_template.bands[m_band];
        if (!Table(band.table))
            continue;
        double headerHeight = m_bodyMetrics->lineSpacing() + 2 * CELL_PADDING;
        for (const SReportColumn &column : band.columns)
            headerHeight =
                std::max(headerHeight, Measure(true, ColumnWidth(band, column), column.wrap, ColumnTitle(column)));
        m_y += BAND_GAP;
        m_header = band.form
            ? SItem{SItem::GROUP, m_band, 0, band.heading, 0, m_bodyMetrics->lineSpacing() + 2 * CELL_PADDING}
            : SItem{SItem::COLUMN_HEADER, m_band, -1, QString(), 0, headerHeight};
        if (m_y + headerHeight + m_bodyMetrics->lineSpacing() > m_bottom) {
            m_pages.emplace_back();
            m_y = m_top;
        }
        Place(m_header, true);
        m_rows = SortedRows(band);
        m_next = 0;
        m_previous = QStringList(band.groups.size());
        return true;
    }
    return false;
}

void CPrintJob::LayoutFormRow()
{
    const SReportBand &band = m_template.bands[m_band];
    const double width = m_pageLayout.paintRect(QPageLayout::Point).width();
    const int row = m_rows[m_next];
    for (int c = 0; c < band.columns.size(); ++c) {
        const SReportColumn &column = band.columns[c];
        const double height = std::max(Measure(false, width * FORM_TITLE_SHARE, true, ColumnTitle(column)),
            Measure(false, width * (1 - FORM_TITLE_SHARE), column.wrap, CellText(band, column, row)));
        SItem item{SItem::FORM_LINE, m_band, row, QString(), 0, height};
        item.column = c;
        const size_t pagesBefore = m_pages.size();
        Place(std::move(item), false);
        if (m_pages.size() != pagesBefore)
            RepeatHeaderAbove();
    }
    ++m_next;
}

void CPrintJob::LayoutNextRow()
{
    const SReportBand &band = m_template.bands[m_band];
    if (band.form)
        return LayoutFormRow();
    const IReportTable &table = *Table(band.table);
    const int row = m_rows[m_next];
    const double line = m_bodyMetrics->lineSpacing();
    for (int g = 0; g < band.groups.size(); ++g) {
        if (m_next > 0 && GroupText(band.groups[g], table, row) == m_previous[g])
            continue;
        for (int later = g; later < band.groups.size(); ++later) {
            m_previous[later] = GroupText(band.groups[later], table, row);
            const size_t pagesBefore = m_pages.size();
            Place({SItem::GROUP, m_band, later, m_previous[later], 0, line + 2 * CELL_PADDING}, false);
            if (m_pages.size() != pagesBefore)
                RepeatHeaderAbove();
        }
        break;
    }
    const double single = line + 2 * CELL_PADDING;
    double height = single;
    for (const SReportColumn &column : band.columns)
        height = std::max(height, Measure(false, ColumnWidth(band, column), column.wrap, CellText(band, column, row)));
    const size_t pagesBefore = m_pages.size();
    SItem item{SItem::ROW, m_band, row, QString(), 0, height};
    item.singleLines = height <= single;
    Place(std::move(item), false);
    if (m_pages.size() != pagesBefore)
        RepeatHeaderAbove();
    ++m_next;
}

// Lays pages out until page (0-based) is complete, or to the end; a page costs only the rows up
// to it.
void CPrintJob::LayoutUntil(int page)
{
    if (!m_layoutStarted)
        StartLayout();
    while (!m_layoutDone && (page < 0 || int(m_pages.size()) <= page + 1)) {
        if ((m_band < 0 || m_next >= m_rows.size()) && !StartNextBand()) {
            m_layoutDone = true;
            m_heights.clear();
            break;
        }
        if (m_next < m_rows.size())
            LayoutNextRow();
    }
}

int CPrintJob::GetPageCount()
{
    LayoutUntil(-1);
    return int(m_pages.size());
}

QString CPrintJob::HeaderFooterText(const QString &column, int page) const
{
    const IReportTable *info = Table(0);
    if (!info || info->RowCount() == 0)
        return QString();
    const int index = FindColumn(*info, column);
    if (index < 0)
        return QString();
    QString text = CellString(info->Cell(0, index));
    text.replace(u"&[Page]"_s, QString::number(page + 1));
    return text;
}

void CPrintJob::PaintPage(QPainter &painter, int page)
{
    const QRectF full = m_pageLayout.fullRect(QPageLayout::Point);
    QPaintDevice *device = painter.device();
    PaintPage(
        painter, page, device ? device->width() / full.width() : 1, device ? device->height() / full.height() : 1);
}

void CPrintJob::PaintPage(QPainter &painter, int page, double scaleX, double scaleY, CTextRuns *runs)
{
    LayoutUntil(page);
    if (page < 0 || size_t(page) >= m_pages.size())
        return;
    const QRectF area = m_pageLayout.paintRect(QPageLayout::Point);
    painter.save();
    // An untransformed painter lets a PDF take rectangles and lines as they are, not as paths.
    if (scaleX != 1 || scaleY != 1)
        painter.scale(scaleX, scaleY);
    painter.setPen(Qt::black);

    const double line = m_bodyMetrics->lineSpacing();
    const double ascent = m_bodyMetrics->ascent();
    painter.setFont(m_font);
    const QRectF headerRect(area.left(), area.top(), area.width(), line);
    const QRectF footerRect(area.left(), area.bottom() - line, area.width(), line);
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const QString headerColumns[] = {u"HeaderLeft"_s, u"HeaderMid"_s, u"HeaderRight"_s};
    const QString footerColumns[] = {u"FooterLeft"_s, u"FooterMid"_s, u"FooterRight"_s};
    for (int i = 0; i < 3; ++i) {
        painter.drawText(headerRect, aligns[i] | Qt::AlignVCenter, HeaderFooterText(headerColumns[i], page));
        painter.drawText(footerRect, aligns[i] | Qt::AlignVCenter, HeaderFooterText(footerColumns[i], page));
    }

    // Text at the top left of rect, from the shaped texts when it can be: flags are left-aligned
    // and at most wrap words.
    auto drawText = [&painter, runs](const QFont &font, const QRectF &rect, int flags, const QString &text) {
        if (!runs || !runs->DrawInRect(painter, font, rect, flags & Qt::TextWordWrap, text))
            painter.drawText(rect, flags, text);
    };

    // Cell borders are drawn together once the page's cells are filled and written.
    std::vector<QRectF> borders;
    for (const SItem &item : m_pages[size_t(page)].items) {
        switch (item.kind) {
        case SItem::TITLE:
            painter.setFont(m_titleFont);
            painter.drawText(QRectF(area.left(), item.y, area.width(), item.height), Qt::AlignLeft, item.text);
            break;
        case SItem::CAPTION:
            painter.setFont(m_font);
            painter.drawText(
                QRectF(area.left(), item.y, area.width(), item.height), Qt::AlignLeft | Qt::TextWordWrap, item.text);
            break;
        case SItem::GROUP:
            painter.setFont(m_boldFont);
            drawText(m_boldFont,
                QRectF(area.left() + 8 * item.row, item.y + CELL_PADDING, area.width(), item.height),
                Qt::AlignLeft,
                item.text);
            break;
        case SItem::FORM_LINE: {
            const SReportBand &band = m_template.bands[item.band];
            const SReportColumn &column = band.columns[item.column];
            const double titleWidth = area.width() * FORM_TITLE_SHARE;
            const QRectF title(area.left(), item.y, titleWidth, item.height);
            const QRectF cell(area.left() + titleWidth, item.y, area.width() - titleWidth, item.height);
            painter.setFont(m_font);
            const QMarginsF padding(CELL_PADDING, CELL_PADDING, CELL_PADDING, CELL_PADDING);
            drawText(m_font, title - padding, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ColumnTitle(column));
            drawText(m_font,
                cell - padding,
                Qt::AlignLeft | Qt::AlignTop | (column.wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                CellText(band, column, item.row));
            borders.push_back(title);
            borders.push_back(cell);
            break;
        }
        case SItem::COLUMN_HEADER:
        case SItem::ROW: {
            const SReportBand &band = m_template.bands[item.band];
            const IReportTable &table = *Table(band.table);
            double shares = 0;
            for (const SReportColumn &column : band.columns)
                shares += column.width;
            double x = area.left();
            const QFont &font = item.kind == SItem::ROW ? m_font : m_boldFont;
            painter.setFont(font);
            for (const SReportColumn &column : band.columns) {
                const double w = area.width() * column.width / shares;
                const QRectF cell(x, item.y, w, item.height);
                QString text;
                if (item.kind == SItem::COLUMN_HEADER) {
                    painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
                    text = ColumnTitle(column);
                } else {
                    if (!column.background.isEmpty()) {
                        // A COLORREF keeps red in the low byte.
                        const quint32 ref =
                            quint32(CellString(table.Cell(item.row, Column(table, column.background))).toULongLong());
                        painter.fillRect(
                            cell, QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)));
                    }
                    text = CellText(band, column, item.row);
                }
                borders.push_back(cell);
                if (item.singleLines && !text.isEmpty()) {
                    // A row measured as single lines fits its cells: no wrapping, no clipping.
                    const QPointF origin(x + CELL_PADDING, item.y + CELL_PADDING + ascent);
                    if (!runs || !runs->DrawLine(painter, font, origin, text))
                        painter.drawText(origin, text);
                } else if (!text.isEmpty()) {
                    const int flags =
                        Qt::AlignLeft | Qt::AlignTop | (column.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
                    drawText(
                        font, cell.adjusted(CELL_PADDING, CELL_PADDING, -CELL_PADDING, -CELL_PADDING), flags, text);
                }
                x += w;
            }
            break;
        }
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(borders.data(), int(borders.size()));
    painter.restore();
}

bool CPrintJob::ExportPdf(const QString &path, QString *reason)
{
    KeepPageBuffers();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPageLayout layout = m_pageLayout;
        layout.setMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageLayout(layout);
        // Device units are points, the layout's own: pages are painted without a transform.
        writer.setResolution(72);
        writer.setCreator(u"Quillestra"_s);
        QPainter painter(&writer);
        CTextRuns runs;
        const int pages = GetPageCount();
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            PaintPage(painter, page, 1, 1, &runs);
        }
    }
    return SaveBytes(path, buffer.data(), reason);
}

QList<QStringList> CPrintJob::BandLines(const SReportBand &band) const
{
    QList<QStringList> lines;
    const std::vector<int> rows = SortedRows(band);
    if (band.form) {
        if (!band.heading.isEmpty())
            lines.append({band.heading});
        for (int row : rows) {
            for (const SReportColumn &column : band.columns)
                lines.append({ColumnTitle(column), CellText(band, column, row)});
        }
        return lines;
    }
    QStringList fields;
    for (const SReportColumn &column : band.columns)
        fields.append(ColumnTitle(column));
    lines.append(fields);
    for (int row : rows) {
        fields.clear();
        for (const SReportColumn &column : band.columns)
            fields.append(CellText(band, column, row));
        lines.append(fields);
    }
    return lines;
}

bool CPrintJob::ExportCsv(const QString &path, QString *reason)
{
    QString text;
    for (const SReportBand &band : m_template.bands) {
        if (!Table(band.table))
            continue;
        for (QStringList fields : BandLines(band)) {
            for (QString &field : fields)
                field = CsvField(field);
            text += fields.join(u',') + u"\r\n"_s;
        }
    }
    return SaveBytes(path, text.toUtf8(), reason);
}

bool CPrintJob::ExportText(const QString &path, QString *reason)
{
    QString text = m_template.title.isEmpty() ? QString() : m_template.title + u'\n';
    for (const SReportBand &band : m_template.bands) {
        if (!Table(band.table))
            continue;
        for (QStringList fields : BandLines(band)) {
            for (QString &field : fields)
                field.replace(u'\n', u' ');
            text += fields.join(u'\t') + u'\n';
        }
    }
    return SaveBytes(path, text.toUtf8(), reason);
}

// Every text from the analysis goes in escaped: nothing a user typed can become markup.
QString CPrintJob::DocumentHtml() const
{
    QString html = u"<html><head><meta charset=\"utf-8\"></head><body>"_s;
    if (!m_template.title.isEmpty())
        html += u"<h1>"_s + m_template.title.toHtmlEscaped() + u"</h1>"_s;
    for (const SReportBand &band : m_template.bands) {
        if (!Table(band.table))
            continue;
        html += u"<table border=\"1\" cellspacing=\"0\">"_s;
        // A form without a heading has no header line.
        bool header = !band.form || !band.heading.isEmpty();
        for (const QStringList &fields : BandLines(band)) {
            const QString cell = header ? u"th"_s : u"td"_s;
            html += u"<tr>"_s;
            for (const QString &field : fields)
                html += u'<' + cell + u'>' + field.toHtmlEscaped() + u"</"_s + cell + u'>';
            html += u"</tr>"_s;
            header = false;
        }
        html += u"</table>"_s;
    }
    return html + u"</body></html>"_s;
}

bool CPrintJob::ExportHtml(const QString &path, QString *reason)
{
    return SaveBytes(path, DocumentHtml().toUtf8(), reason);
}

bool CPrintJob::ExportOdt(const QString &path, QString *reason)
{
    QTextDocument document;
    document.setHtml(DocumentHtml());
    // The writer closes its device when done, which a save file must never be: write to memory.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(&document))
        return Fail(reason, u"%1: the document could not be written"_s.arg(path));
    return SaveBytes(path, buffer.data(), reason);
}

std::unique_ptr<CPrintJob> CPrintEngine::OpenJob(const QString &path, QString *reason)
{
    SReportTemplate layout;
    if (!LoadReportTemplate(path, layout, reason))
        return nullptr;
    return std::make_unique<CPrintJob>(std::move(layout));
}
