/*
 * Turns a report template and the tables bound to it into pages, and paints a page on demand.
 * Tables are bound first; layout then runs band by band and row by row, as far as the page asked
 * for, and stores items with their place and height. Painting walks those items and reads row
 * texts from the tables again, so the tables must stay alive and unchanged in between. Lengths are
 * in points divided by one scale, chosen at the start of a layout; a new table or page layout
 * makes the next use lay out afresh.
 */
#include "platform/reportengine/PrintJob.h"

#include <QColor>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QSet>
#include <QTextLayout>

#include <algorithm>

#include "platform/reportengine/ColumnWidths.h"
#include "platform/reportengine/PrintJobSupport.h"
#include "platform/reportengine/ReportTable.h"
#include "platform/reportengine/TextRuns.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Layout units are points; fonts are sized in those units so that a painter scaled to any device
// draws the same page.
constexpr int BODY_SIZE = 8;
constexpr int TITLE_SIZE = 13;
// Column titles are a size smaller than the cells: a band of many narrow columns keeps its titles'
// words whole.
constexpr int HEADER_SIZE = 7;
// Room above a band that starts with a heading or column titles, and above one that starts before
// any row stands on the page.
constexpr double BAND_GAP = 6;
// Taken off the left for each level of nesting: a group at level 2 starts 16 units in and wraps in
// a width 16 units smaller.
constexpr double GROUP_INDENT = 8;
// Room between header or footer sections.
constexpr double SECTION_GAP = 12;
// Room between a caption's label and its text.
constexpr double LABEL_GAP = 6;
// Line breaking allows for the bearing of a line's last letter, which a text's advance leaves out: a
// text is taken to fit a width only with this much to spare.
constexpr double BEARING_ALLOWANCE = 2;
// The longest words of a column by letters are measured to size it: this many of them.
constexpr int MEASURED_WORDS = 24;
// The smallest a page is printed to keep the words of its widest band whole: its body text then
// stands at 5.6 points.
constexpr double MINIMUM_SCALE = 0.7;
// A word wider than this share of the page (a link, a part number) breaks at any scale worth
// printing: it makes the page no smaller than a word this wide would.
constexpr double WIDEST_WORD_SHARE = 0.25;

// The size is set in pixels, not points, so the device's resolution does not enter into it: one
// font pixel is one layout unit and the painter's scale does the rest.
QFont MakeFont(int size, bool bold)
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Orientation 2 is landscape and any other value portrait. The margins of 36 points are half an
// inch on each side.
QPageLayout DefaultPageLayout(int orientation)
{
    const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
    return QPageLayout(QPageSize(metric ? QPageSize::A4 : QPageSize::Letter),
        orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(36, 36, 36, 36),
        QPageLayout::Point);
}

// The longest words (by letters) of the texts given, a few of each length near the longest: the
// candidates for the widest word, which only measuring tells.
class CLongestWords
{
public:
    // A text that does not wrap counts as one word, since it needs its full length on one line.
    void Add(const QString &text, bool wrap)
    {
        if (!wrap)
            return Consider(text);
        qsizetype start = 0;
        // The loop runs one step past the last letter so that the final word is closed like the
        // others: "ab cd" gives "ab" at i = 2 and "cd" at i = 5.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text.at(i).isSpace()) {
                // Two spaces in a row, or a space at either end, would otherwise give an empty
                // word.
                if (i > start)
                    Consider(text.mid(start, i - start));
                start = i + 1;
            }
        }
    }
    // Gives 0 when no word was added, so a column without texts asks for no more than its padding
    // and allowance.
    double Widest(const QFontMetricsF &metrics) const
    {
        double widest = 0;
        for (const QString &word : m_words)
            widest = std::max(widest, metrics.horizontalAdvance(word));
        return widest;
    }

private:
    void Consider(const QString &word)
    {
        // Letters differ in width by about a factor of three: a word a third as long as the longest
        // cannot be wider.
        if (word.size() * 3 < m_longest || m_words.contains(word))
            return;
        m_longest = std::max(m_longest, word.size());
        // A full set lets its shortest word go, and for a strictly longer one only, so it never
        // holds more than MEASURED_WORDS and a run of words of equal length leaves it as it is.
        if (m_words.size() >= MEASURED_WORDS) {
            const auto shortest = std::min_element(
                m_words.begin(), m_words.end(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
            if (shortest->size() >= word.size())
                return;
            m_words.erase(shortest);
        }
        m_words.insert(word);
    }

    QSet<QString> m_words;
    // Never goes down, and words taken in before it grew stay in the set: they cost a measurement
    // but cannot change the result.
    qsizetype m_longest = 0;
};

} // namespace

// Members are initialised in the order the class declares them, not the order here: the template
// must come before the page layout, which reads its orientation, and each font before its metrics.
CPrintJob::CPrintJob(SReportTemplate layout)
    : m_template(std::move(layout))
    , m_pageLayout(DefaultPageLayout(m_template.orientation))
    , m_font(MakeFont(BODY_SIZE, false))
    , m_boldFont(MakeFont(BODY_SIZE, true))
    , m_headerFont(MakeFont(HEADER_SIZE, true))
    , m_titleFont(MakeFont(TITLE_SIZE, true))
    , m_bodyMetrics(std::make_unique<QFontMetricsF>(m_font))
    , m_boldMetrics(std::make_unique<QFontMetricsF>(m_boldFont))
    , m_headerMetrics(std::make_unique<QFontMetricsF>(m_headerFont))
{
}

CPrintJob::~CPrintJob() = default;

// Null for an index that is out of range as well as for one not bound yet, so callers may pass the
// template's numbers, -1 included, and test the result.
const IReportTable *CPrintJob::Table(int index) const
{
    return index >= 0 && size_t(index) < m_tables.size() ? m_tables[size_t(index)] : nullptr;
}

// Checks the column names the template wants from this table before anything is stored, so a
// refused table leaves the job as it was. The job keeps the bare pointer: the caller owns the
// table and must keep it alive as long as the job is used. Binding an index again replaces its
// table.
bool CPrintJob::BindTable(int index, const IReportTable *table, QString *reason)
{
    if (index < 0 || !table)
        return Fail(reason, u"no table to bind"_s);
    // An empty name means the template does not use that setting, and passes.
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
            // A group's total and footer are cells of its joined table, or of its own row.
            const bool extrasHere = group.joinTable >= 0 ? group.joinTable == index : band.table == index;
            if (band.table == index && !need(group.column))
                return false;
            if (extrasHere && (!need(group.details) || !need(group.footer)))
                return false;
            if (group.joinTable == index && (!need(group.joinId) || !need(group.joinName)))
                return false;
        }
        // The band's own columns are read from the band's table, so they are checked only when
        // that is the one being bound.
        if (band.table != index)
            continue;
        if (!need(band.sort))
            return false;
        for (const SReportColumn &column : band.columns) {
            if (!need(column.name) || !need(column.background))
                return false;
            for (const QString &continuation : column.continuedBy) {
                if (!need(continuation))
                    return false;
            }
        }
    }
    // A second pass over the bands, because a column may join this table, or take its title from
    // it, while its band's rows come from another: the skip in the first pass would miss those.
    for (const SReportBand &band : m_template.bands) {
        for (const SReportColumn &column : band.columns) {
            if (column.joinTable == index && (!need(column.joinId) || !need(column.joinName)))
                return false;
            // Titles and the headings over columns are read from table 0, whatever table the band
            // itself reads.
            if (index == 0 && (!need(column.titleColumn) || !need(column.titleTest) || !need(column.titleAlternate)))
                return false;
            for (const QString &over : column.over) {
                if (index == 0 && !need(over))
                    return false;
            }
        }
    }
    // Tables may be bound in any order: binding 3 first makes the list four long, with 0 to 2 null
    // until their turn.
    if (m_tables.size() <= size_t(index))
        m_tables.resize(size_t(index) + 1, nullptr);
    m_tables[size_t(index)] = table;
    // These hold names, column numbers and widths read from the tables bound so far; kept past
    // this point, they would mix the old table's data with the new one's.
    m_joins.clear();
    m_joinedNumbers.clear();
    m_columnCache.clear();
    m_bandMinimums.clear();
    m_bandColumns.clear();
    // The next call that needs a page lays out again from the first.
    m_layoutStarted = false;
    return true;
}

// To be called once the tables are bound: a table that is read but absent is reported here by its
// number. A number that nothing reads may stay unbound.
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
                used = used || column.joinTable == index
                    || (index == 0 && (!column.titleColumn.isEmpty() || !column.over.isEmpty()));
        }
        // A caption without a column shows its fixed text and needs no table.
        for (const SReportCaption &caption : m_template.captions)
            used = used || (caption.table == index && !caption.column.isEmpty());
        if (used && !Table(index))
            return Fail(reason, u"the template reads table %1, which the report does not have"_s.arg(index));
    }
    return true;
}

// The narrowest widths are kept, as they follow from texts and fonts and not from the page. The
// fitted widths and the pages depend on its size and are made anew.
void CPrintJob::SetPageLayout(const QPageLayout &layout)
{
    m_pageLayout = layout;
    m_bandColumns.clear();
    m_layoutStarted = false;
}

// Rows in the band's order: grouped (each group where its first row stands, groups within their
// parent group), then by the sort column within the innermost group; equal keys keep table order.
std::vector<int> CPrintJob::SortedRows(const SReportBand &band) const
{
    // The band's table must be bound: StartNextBand passes over bands without one before it asks
    // for their rows.
    const IReportTable &table = *Table(band.table);
    const size_t count = size_t(table.RowCount());
    std::vector<int> rows(count);
    for (size_t i = 0; i < count; ++i)
        rows[i] = int(i);
    const int sort = band.sort.isEmpty() ? -1 : FindColumn(table, band.sort);
    if (sort < 0 && band.groups.isEmpty())
        return rows;

    // ranks[g][row]: the first row of the row's group at depth g.
    std::vector<std::vector<int>> ranks(size_t(band.groups.size()), std::vector<int>(count));
    // Each depth is ranked within the one above, so the same value under two parents makes two
    // groups. For rows (A,x), (B,x), (A,x) the ranks are 0, 1, 0 at both depths, and the order
    // becomes rows 0, 2, 1.
    for (qsizetype g = 0; g < band.groups.size(); ++g) {
        const int column = FindColumn(table, band.groups[g].column);
        QHash<QString, int> firstRows;
        std::vector<QString> prefixes(count);
        for (size_t i = 0; i < count; ++i) {
            QString &prefix = prefixes[i];
            // The separator keeps the parent's number apart from the value: without it rank 1 with
            // "23" and rank 12 with "3" would both read "123".
            prefix = g > 0 ? QString::number(ranks[size_t(g - 1)][i]) + u'\x1F' : QString();
            prefix += CellString(table.Cell(int(i), column));
            // A known prefix keeps the row number it was first given; a new one takes the current
            // row's.
            ranks[size_t(g)][i] = *firstRows.insert(prefix, firstRows.value(prefix, int(i)));
        }
    }
    // The keys are fetched once before sorting, as the sort compares each row many times.
    std::vector<QVariant> keys(sort >= 0 ? count : 0);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = table.Cell(int(i), sort);
    auto keyLess = [&keys](int a, int b) {
        const QVariant &x = keys[size_t(a)];
        const QVariant &y = keys[size_t(b)];
        // Two numbers compare by value, so 9 comes before 10. Any other pair compares as text,
        // where "10" comes before "9".
        if (x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double)
            return x.toDouble() < y.toDouble();
        return x.toString() < y.toString();
    };
    // Group ranks decide first, and descending turns round the sort key alone, not the order of
    // the groups. It does so by swapping the arguments: negating the result would call equal keys
    // less than each other, which the sort does not allow.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (const std::vector<int> &rank : ranks) {
            if (rank[size_t(a)] != rank[size_t(b)])
                return rank[size_t(a)] < rank[size_t(b)];
        }
        if (keys.empty())
            return false;
        return band.descending ? keyLess(b, a) : keyLess(a, b);
    });
    return rows;
}

// Looks a name up once per table and remembers the answer, as this is asked for each cell. The
// table's address is part of the key, which is why BindTable empties the cache.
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

// Treats value as an id in the joined table and gives the name beside it: an id with no match
// gives an empty text, and without a joined table the value's own text is the result. Owner is
// just a key for the remembered look-ups, so it must be an address that lasts and stands for one
// join.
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
        // Runs from the last row to the first because insert replaces: when rows 0 and 3 both have
        // id 7, row 3 goes in first and row 0 overwrites it, so the first row wins.
        for (int r = join->RowCount() - 1; r >= 0; --r)
            names.insert(CellString(join->Cell(r, idColumn)), CellString(join->Cell(r, nameColumn)));
        found = m_joins.insert(owner, names);
    }
    // Ids are numbers, and writing one out for every cell costs more than the look-up: each number
    // is written once. NaN is never equal to itself, so it is written every time.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // Kept apart for each owner, as the same number can stand for different names in different
        // joins.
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

// With label "Room", name "Hall" and details "12" this gives "Room Hall: 12". LayoutNextRow
// compares these texts from row to row to find where a group starts and ends, so a change to what
// goes into them also changes the grouping on the page.
QString CPrintJob::GroupText(const SReportGroup &group, const IReportTable &table, int row) const
{
    QString text =
        JoinedText(&group, table.Cell(row, Column(table, group.column)), group.joinTable, group.joinId, group.joinName);
    if (!group.label.isEmpty())
        text = group.label + u' ' + text;
    const QString details = GroupCell(group, group.details, table, row);
    if (!details.isEmpty())
        text += u": "_s + details;
    return text;
}

// Name must be the template's own string and not a temporary, since its address is what the join
// is remembered by. With a join, the group's value picks the row of the joined table and name
// picks the column; otherwise the cell is taken from the row itself.
QString CPrintJob::GroupCell(const SReportGroup &group, const QString &name, const IReportTable &table, int row) const
{
    if (name.isEmpty())
        return QString();
    if (group.joinTable < 0)
        return CellString(table.Cell(row, Column(table, name)));
    // The name's own address keys its join, apart from the group's name join.
    return JoinedText(&name, table.Cell(row, Column(table, group.column)), group.joinTable, group.joinId, name);
}

// Reads the first row of table 0, and gives an empty text when there is no table, no row or no
// column name. A name that is given has to exist: BindTable checks the template's names, and
// HeaderFooterText checks its own.
QString CPrintJob::InfoText(const QString &column) const
{
    const IReportTable *info = Table(0);
    if (column.isEmpty() || !info || info->RowCount() == 0)
        return QString();
    return CellString(info->Cell(0, FindColumn(*info, column)));
}

// The test comes first: when its cell is empty the alternate cell is the title, whatever the other
// settings say. Next comes the title column, and the fixed title serves when there is no such
// column or table 0 has no row.
QString CPrintJob::ColumnTitle(const SReportColumn &column) const
{
    if (!column.titleTest.isEmpty() && Table(0) && InfoText(column.titleTest).isEmpty())
        return InfoText(column.titleAlternate);
    if (column.titleColumn.isEmpty() || !Table(0) || Table(0)->RowCount() == 0)
        return column.title;
    return InfoText(column.titleColumn);
}

// A caption bound to a column takes it from the table's first row. A bound table without rows
// gives an empty text, not the caption's fixed one.
QString CPrintJob::CaptionText(const SReportCaption &caption) const
{
    const IReportTable *table = Table(caption.table);
    if (!table || caption.column.isEmpty())
        return caption.text;
    return table->RowCount() > 0 ? CellString(table->Cell(0, Column(*table, caption.column))) : QString();
}

// Gives the text as it is both measured and painted, so sizes and drawing agree as long as both go
// through here.
QString CPrintJob::CellText(const SReportBand &band, const SReportColumn &column, int row) const
{
    const IReportTable &table = *Table(band.table);
    QString text = JoinedText(
        &column, table.Cell(row, Column(table, column.name)), column.joinTable, column.joinId, column.joinName);
    // Joined on with nothing in between: "AB" continued by "CD" gives "ABCD".
    for (const QString &continuation : column.continuedBy)
        text += CellString(table.Cell(row, Column(table, continuation)));
    if (column.letters.isEmpty())
        return text;
    // With letters set, the cell becomes a plain yes or blank: for letters "XY" the text "AY"
    // gives "Yes" and "AB" gives an empty text. One matching letter is enough, and the
    // continuations count too.
    for (QChar letter : column.letters) {
        if (text.contains(letter))
            return u"Yes"_s;
    }
    return QString();
}

bool CPrintJob::ColumnShown(const SReportBand &band, const SReportColumn &column) const
{
    if (column.hideUntitled && ColumnTitle(column).isEmpty())
        return false;
    if (!column.hideWhenEmpty)
        return true;
    const IReportTable &table = *Table(band.table);
    // Stops at the first cell with text, so the whole table is read only for a column that turns
    // out empty or has its first text at the end.
    for (int row = 0; row < table.RowCount(); ++row) {
        if (!CellText(band, column, row).isEmpty())
            return true;
    }
    return false;
}

// The narrowest the column may be: its widest title word in bold and its widest cell word (a whole
// cell when it does not wrap), with the padding.
double CPrintJob::MinimumWidth(const SReportBand &band, const SReportColumn &column) const
{
    CLongestWords titleWords;
    // The title counts word by word even in a column that does not wrap; there, a title wider than
    // its column is cut short when it is painted.
    titleWords.Add(ColumnTitle(column), true);
    CLongestWords cellWords;
    const IReportTable &table = *Table(band.table);
    for (int row = 0; row < table.RowCount(); ++row)
        cellWords.Add(CellText(band, column, row), column.wrap);
    // The wider of the two decides: a title word of 30 and a cell word of 42 give 42, plus the
    // padding on both sides and 2 for the bearing.
    return std::max(titleWords.Widest(*m_headerMetrics), cellWords.Widest(*m_bodyMetrics)) + 2 * CELL_PADDING
        + BEARING_ALLOWANCE;
}

// Works out which columns a band shows, how wide each is and which headings stand over them, and
// keeps the result. The widths depend on the page and on the scale, so StartLayout, SetPageLayout
// and BindTable clear it; a reference taken from here must not be held across those calls.
const CPrintJob::SBandColumns &CPrintJob::BandColumns(int band) const
{
    const auto found = m_bandColumns.find(band);
    if (found != m_bandColumns.end())
        return found->second;
    const SReportBand &layout = m_template.bands[band];
    const SBandMinimums &minimums = BandMinimums(band);
    SBandColumns columns;
    columns.shown = minimums.shown;
    std::vector<double> shares;
    for (int c : columns.shown)
        shares.push_back(layout.columns[c].width);
    // The template's widths go in as shares of the page, beside the minimums. Both lists follow
    // the order of the shown columns, not the template's numbering.
    columns.widths = FitColumnWidths(shares, minimums.widths, Area().width());
    const SReportColumn *previous = nullptr;
    for (size_t i = 0; i < columns.shown.size(); ++i) {
        const SReportColumn &column = layout.columns[columns.shown[i]];
        QString text;
        // The heading is the first of the listed cells of table 0 that has text.
        for (const QString &cell : column.over) {
            if (text.isEmpty())
                text = InfoText(cell);
        }
        if (text.isEmpty()) {
            // A column without a heading ends the run, so the same heading on its far side starts
            // a new one.
            previous = nullptr;
            continue;
        }
        // Neighbours share a heading when their lists of cells are the same. If columns 0, 1 and 3
        // name the same cells and column 2 none, the spans are 0 with a count of 2, and 3 with a
        // count of 1. A hidden column is not in the list and does not break a run.
        if (previous && previous->over == column.over)
            ++columns.spans.back().count;
        else
            columns.spans.push_back({i, 1, text});
        previous = &column;
    }
    // One line is enough, since a heading too long for its columns is cut short and not wrapped.
    if (!columns.spans.empty())
        columns.spanHeight = m_headerMetrics->lineSpacing() + 2 * CELL_PADDING;
    return m_bandColumns.emplace(band, std::move(columns)).first->second;
}

// Reads the cells of the band's whole table to find the narrowest widths, so the result is kept
// until another table is bound. It takes nothing from the page or the scale, which lets FitScale
// use it before the scale is known.
const CPrintJob::SBandMinimums &CPrintJob::BandMinimums(int band) const
{
    const auto found = m_bandMinimums.find(band);
    if (found != m_bandMinimums.end())
        return found->second;
    const SReportBand &layout = m_template.bands[band];
    SBandMinimums minimums;
    for (int c = 0; c < layout.columns.size(); ++c) {
        // A band whose table is not bound gets no columns, and so has no say in the scale.
        if (!Table(layout.table) || !ColumnShown(layout, layout.columns[c]))
            continue;
        minimums.shown.push_back(c);
        // A form sets its columns under one another, so they do not add up across the page and ask
        // for no width here.
        minimums.widths.push_back(layout.form ? 0 : MinimumWidth(layout, layout.columns[c]));
    }
    return m_bandMinimums.emplace(band, std::move(minimums)).first->second;
}

// The scale is never above 1, because the width needed starts at the page's own. On a page 540
// points wide, minimums that add up to 675 give 540 / 675 = 0.8, while a sum of 1000 would give
// 0.54 and is held at 0.7. A single column counts for at most 135 there.
double CPrintJob::FitScale() const
{
    // Taken straight from the page layout and not from Area, which already divides by the scale
    // being worked out.
    const double width = m_pageLayout.paintRect(QPageLayout::Point).width();
    double needed = width;
    for (int band = 0; band < m_template.bands.size(); ++band) {
        double sum = 0;
        for (double minimum : BandMinimums(band).widths)
            sum += std::min(minimum, width * WIDEST_WORD_SHARE);
        needed = std::max(needed, sum);
    }
    return std::max(MINIMUM_SCALE, width / needed);
}

// The printable part of the page in layout units. Dividing by the scale makes room: at 0.8 a width
// of 540 points becomes 675 units, and PaintPage multiplies by the same scale when it draws.
QRectF CPrintJob::Area() const
{
    const QRectF paper = m_pageLayout.paintRect(QPageLayout::Point);
    return QRectF(paper.topLeft() / m_scale, paper.size() / m_scale);
}

// Turns boxes from layout units back into points on the page, so that whoever listens need not
// know the scale.
void CPrintJob::Log(int page, const QRectF &box, const QRectF &drawn, const QString &text, bool row) const
{
    if (m_log)
        m_log({page,
            QRectF(box.topLeft() * m_scale, box.size() * m_scale),
            QRectF(drawn.topLeft() * m_scale, drawn.size() * m_scale),
            text,
            row});
}

// The height a text takes in a box of this width, padding included in both. Layout and painting
// must use the same width and font for it, or a wrapped text would not fill the box it was given.
double CPrintJob::Measure(FontKind kind, double width, bool wrap, const QString &text) const
{
    const QFontMetricsF &metrics = kind == BOLD ? *m_boldMetrics : kind == HEADER ? *m_headerMetrics : *m_bodyMetrics;
    const double single = metrics.lineSpacing() + 2 * CELL_PADDING;
    // Keeps the inner width positive for a column narrower than its own padding.
    const double inner = std::max(1.0, width - 2 * CELL_PADDING);
    if (!wrap || text.isEmpty())
        return single;
    // Heights are remembered for each font and width, so a text that comes again in a column is
    // laid out once.
    QHash<QString, double> &heights = m_heights[{kind, width}];
    if (const auto found = heights.constFind(text); found != heights.constEnd())
        return *found;
    // Most cells hold one short line: only a text that may not fit is laid out to measure it.
    double height = single;
    // A line break has to be looked for by itself: a text with one can be short and still need two
    // lines.
    if (text.contains(u'\n') || metrics.horizontalAdvance(text) + BEARING_ALLOWANCE > inner) {
        QTextLayout layout(text, kind == BOLD ? m_boldFont : kind == HEADER ? m_headerFont : m_font);
        height = std::max(single, LayOutText(layout, inner, true, metrics.leading()) + 2 * CELL_PADDING);
    }
    heights.insert(text, height);
    return height;
}

// Puts the item at the current height of the last page without looking for room: callers see to
// that first. Titles, captions and headings do not count as body, which StartNextBand uses to
// decide on the gap above a band.
void CPrintJob::Place(SItem item)
{
    m_pageHasBody = m_pageHasBody || item.kind == SItem::ROW || item.kind == SItem::FORM_LINE;
    item.y = m_y;
    m_y += item.height;
    m_pages.back().items.push_back(std::move(item));
}

CPrintJob::SItem CPrintJob::GroupItem(int level, const QString &text, bool footer) const
{
    // The same indented width that PaintPage draws group lines in, and the same fonts: bold for a
    // heading, the body font for a footer.
    const double width = Area().width() - GROUP_INDENT * level;
    SItem item{footer ? SItem::GROUP_FOOTER : SItem::GROUP,
        m_band,
        -1,
        text,
        0,
        Measure(footer ? BODY : BOLD, width, true, text)};
    item.level = level;
    return item;
}

void CPrintJob::StartLayout()
{
    // The scale comes first: Area divides by it, and the fitted widths dropped on the next line
    // were made for the scale before.
    m_scale = FitScale();
    m_bandColumns.clear();
    m_pages.clear();
    m_pages.emplace_back();
    const QRectF area = Area();
    const double line = m_bodyMetrics->lineSpacing();
    // Two body lines are kept free at the top and at the bottom. The page header and footer take
    // the outer one, the inner one parts them from the body.
    m_top = area.top() + line * 2;
    m_bottom = area.bottom() - line * 2;
    m_y = m_top;
    // StartNextBand steps on before it looks, so it begins with band 0.
    m_band = -1;
    m_rows.clear();
    m_next = 0;
    m_header.reset();
    m_pageHasBody = false;
    m_layoutStarted = true;
    m_heights.clear();
    m_layoutDone = false;

    if (!m_template.title.isEmpty())
        Place({SItem::TITLE, -1, -1, m_template.title, 0, QFontMetricsF(m_titleFont).lineSpacing() * 1.5});
    // The captions' labels stand in a column of their own, their texts wrapped beside them.
    m_labelWidth = 0;
    for (const SReportCaption &caption : m_template.captions) {
        if (!caption.label.isEmpty())
            m_labelWidth = std::max(m_labelWidth, m_boldMetrics->horizontalAdvance(caption.label) + BEARING_ALLOWANCE);
    }
    // A widest label of 80 gives 80 + 2 + 6 = 88, but never more than a third of the page; a label
    // that is longer is cut short when painted. Without any labels the value goes unused, as
    // captions without one take the full width.
    m_labelWidth = std::min(m_labelWidth + LABEL_GAP, area.width() / 3);
    for (int i = 0; i < m_template.captions.size(); ++i) {
        const SReportCaption &caption = m_template.captions[i];
        const QString text = CaptionText(caption);
        const double width = area.width() - (caption.label.isEmpty() ? 0 : m_labelWidth);
        // Measure takes the side padding off the width, and captions have none, so it is added
        // beforehand. Of the padding above and below one is taken away again, which leaves a small
        // gap between captions.
        const double height = Measure(BODY, width + 2 * CELL_PADDING, true, text) - CELL_PADDING;
        // A page is ended only when something stands on it, so a caption taller than a page does
        // not leave an empty one before it.
        if (m_y + height > m_bottom && m_y > m_top) {
            m_pages.emplace_back();
            m_y = m_top;
        }
        Place({SItem::CAPTION, -1, i, text, 0, height});
    }
}

// Moves to the next band whose table is bound and gets its rows and header ready, or gives false
// when none is left. The header is only prepared here, not placed, since it has to go on the page
// together with a row.
bool CPrintJob::StartNextBand()
{
    while (++m_band < m_template.bands.size()) {
        const SReportBand &band = m_template.bands[m_band];
        if (!Table(band.table))
            continue;
        const SBandColumns &columns = BandColumns(m_band);
        // A column under a heading has its title below the heading's line; one without has the whole
        // height for it.
        std::vector<bool> spanned(columns.shown.size(), false);
        for (const SSpan &span : columns.spans)
            std::fill_n(spanned.begin() + std::ptrdiff_t(span.first), span.count, true);
        // The header is at least one body line high, even when its titles are all empty.
        double headerHeight = m_bodyMetrics->lineSpacing() + 2 * CELL_PADDING + columns.spanHeight;
        for (size_t i = 0; i < columns.shown.size(); ++i) {
            const SReportColumn &column = band.columns[columns.shown[i]];
            // The tallest title sets the height, with the heading's line added for a column under
            // one. If that line is 12 high and both titles need 22, the spanned one asks for 34
            // and the other uses the full 34 for its title.
            headerHeight = std::max(headerHeight,
                Measure(HEADER, columns.widths[i], column.wrap, ColumnTitle(column))
                    + (spanned[i] ? columns.spanHeight : 0));
        }
        // A band without column titles goes on as more lines of the band before it, if there is one.
        if (band.form || band.header || !m_pageHasBody)
            m_y += BAND_GAP;
        m_header.reset();
        // The heading is measured unwrapped, which gives one line whatever the width, so the large
        // number has no effect.
        if (band.form)
            m_header = SItem{SItem::GROUP, m_band, 0, band.heading, 0, Measure(BOLD, 1e6, false, band.heading)};
        else if (band.header)
            m_header = SItem{SItem::COLUMN_HEADER, m_band, -1, QString(), 0, headerHeight};
        m_headerPlaced = false;
        m_rows = SortedRows(band);
        m_next = 0;
        m_previous = QStringList(band.groups.size());
        return true;
    }
    return false;
}

// Makes one item for each shown column of the row, title on the left and value on the right. Each
// is placed by itself, without group headings or footers.
void CPrintJob::LayoutFormRow()
{
    const int row = m_rows[m_next];
    for (int c : BandColumns(m_band).shown) {
        SItem item{SItem::FORM_LINE, m_band, row, QString(), 0, 0};
        item.column = c;
        item.height = RestHeight(item);
        PlaceBody({}, std::move(item), {}, {}, {});
    }
    ++m_next;
}

// A row goes on the page with the group headings above it and the group footers below it, and
// with the band's column header when it is the band's first: a heading never ends a page.
void CPrintJob::LayoutNextRow()
{
    const SReportBand &band = m_template.bands[m_band];
    if (band.form)
        return LayoutFormRow();
    const IReportTable &table = *Table(band.table);
    const int row = m_rows[m_next];
    const qsizetype groups = band.groups.size();
    QStringList texts;
    for (const SReportGroup &group : band.groups)
        texts.append(GroupText(group, table, row));
    qsizetype changed = 0;
    // Counts the outer groups that go on from the row before. From (A,x) to (A,y) it is 1 and the
    // inner heading alone is new; from (A,x) to (B,x) it is 0, and the inner heading comes again
    // although its text is the same. A band's first row counts 0, so it gets every heading.
    while (m_next > 0 && changed < groups && texts[changed] == m_previous[changed])
        ++changed;
    // The groups that end with this row, from the innermost.
    qsizetype ending = 0;
    // The last row of the band leaves this at 0, so all its groups end there. Otherwise the
    // outermost group that differs in the next row decides: with three groups and a change in the
    // third, it is 2 and one footer is due.
    if (m_next + 1 < m_rows.size()) {
        ending = groups;
        const int next = m_rows[m_next + 1];
        for (qsizetype g = 0; g < groups; ++g) {
            if (GroupText(band.groups[g], table, next) != texts[g]) {
                ending = g;
                break;
            }
        }
    }

    std::vector<SItem> lead;
    // Headings run from the outermost group inwards, and the footers below from the innermost
    // outwards, so that the two nest around the row.
    for (qsizetype g = changed; g < groups; ++g)
        lead.push_back(GroupItem(int(g), texts[g], false));
    SItem item{SItem::ROW, m_band, row, QString(), 0, 0};
    item.height = RestHeight(item);
    std::vector<SItem> tail;
    for (qsizetype g = groups - 1; g >= ending; --g) {
        // A group without a footer text takes no line for it.
        const QString footer = GroupCell(band.groups[g], band.groups[g].footer, table, row);
        if (!footer.isEmpty())
            tail.push_back(GroupItem(int(g), footer, true));
    }
    // The groups that go on from the row before have no heading in lead, so their texts are handed
    // over separately, beside those of all groups.
    PlaceBody(std::move(lead), std::move(item), std::move(tail), texts.mid(0, changed), texts);
    m_previous = texts;
    ++m_next;
}

// Lays pages out until page (0-based) is complete, or to the end; a page costs only the rows up
// to it (and the narrowest widths of every band's columns, which set the page's scale).
void CPrintJob::LayoutUntil(int page)
{
    if (!m_layoutStarted)
        StartLayout();
    // A page is known to be complete once the one after it exists, so asking for page 0 runs until
    // there are two pages or no more rows. A negative page runs to the end.
    while (!m_layoutDone && (page < 0 || int(m_pages.size()) <= page + 1)) {
        if ((m_band < 0 || m_next >= m_rows.size()) && !StartNextBand()) {
            // Nothing is left to place and the items carry their heights, so the remembered
            // measurements can go.
            m_layoutDone = true;
            m_heights.clear();
            break;
        }
        // A band without rows falls through here, and the next turn moves on to the band after it.
        if (m_next < m_rows.size())
            LayoutNextRow();
    }
}

// Lays out in short stretches with a call to progress between them: with 3 pages there, it asks
// for page 3 and stops once there are 5. When progress gives false the pages made so far stay, and
// a later call goes on from there.
bool CPrintJob::LayOut(const OutputProgress &progress)
{
    while (true) {
        LayoutUntil(int(m_pages.size()));
        if (m_layoutDone)
            return true;
        if (progress && !progress(int(m_pages.size()), 0))
            return false;
    }
}

// The count is known only at the end, so the first call lays out the whole report.
int CPrintJob::GetPageCount()
{
    LayoutUntil(-1);
    return int(m_pages.size());
}

// These column names are fixed in the code and are not checked by BindTable, so a table 0 without
// them is allowed and leaves the section blank. Pages count from 0 inside and from 1 on paper:
// "&[Page]" becomes "1" on page 0.
QString CPrintJob::HeaderFooterText(const QString &column, int page) const
{
    const IReportTable *info = Table(0);
    if (!info || info->RowCount() == 0 || FindColumn(*info, column) < 0)
        return QString();
    QString text = InfoText(column);
    text.replace(u"&[Page]"_s, QString::number(page + 1));
    return text;
}

// Takes the device to stand for the whole paper, margins included, and works out its dots per
// point: 5100 dots across 612 points give about 8.33. Without a device a point is one unit.
void CPrintJob::PaintPage(QPainter &painter, int page)
{
    const QRectF full = m_pageLayout.fullRect(QPageLayout::Point);
    QPaintDevice *device = painter.device();
    CTextRuns runs;
    PaintPage(painter,
        page,
        device ? device->width() / full.width() : 1,
        device ? device->height() / full.height() : 1,
        runs);
}

QRectF CPrintJob::DrawText(QPainter &painter,
    CTextRuns &runs,
    const QFont &font,
    int page,
    const QRectF &box,
    bool wrap,
    const QString &text,
    bool row,
    double from,
    double to) const
{
    if (text.isEmpty())
        return QRectF();
    const QRectF drawn = runs.Draw(painter, font, box, wrap, text, from, to);
    // A text of which nothing was drawn is not logged.
    if (drawn.height() > 0)
        Log(page, box, drawn, text, row);
    return drawn;
}

// The three sections of the header and of the footer share their line: each keeps its own width
// while all fit with room between them; otherwise each has its part of the line (a third, or half
// when the middle is empty) and ends in "..." when it is longer.
void CPrintJob::PaintHeaderFooter(QPainter &painter, int page, CTextRuns &runs)
{
    const QRectF area = Area();
    const double line = m_bodyMetrics->lineSpacing();
    const QString names[2][3] = {
        {u"HeaderLeft"_s, u"HeaderMid"_s, u"HeaderRight"_s}, {u"FooterLeft"_s, u"FooterMid"_s, u"FooterRight"_s}};
    painter.setFont(m_font);
    for (int part = 0; part < 2; ++part) {
        const double y = part == 0 ? area.top() : area.bottom() - line;
        QString texts[3];
        double widths[3];
        for (int i = 0; i < 3; ++i) {
            // A section has a single line, so line breaks become spaces.
            texts[i] = HeaderFooterText(names[part][i], page).replace(u'\n', u' ');
            widths[i] = texts[i].isEmpty() ? 0 : m_bodyMetrics->horizontalAdvance(texts[i]);
        }
        // The room on each side of a centred middle section. On a width of 540 with a middle of
        // 100 it is 220 - 12 = 208; without a middle it is 270, and the gap is tested below on the
        // sum of both sides.
        const double side = (area.width() - widths[1]) / 2 - (widths[1] > 0 ? SECTION_GAP : 0);
        const bool natural = widths[0] <= side && widths[2] <= side
            && (widths[1] > 0 || widths[0] + widths[2] + SECTION_GAP <= area.width());
        // On a width of 540 this is 264 for each of two sections and 172 for each of three.
        const double slot =
            texts[1].isEmpty() ? (area.width() - SECTION_GAP) / 2 : (area.width() - 2 * SECTION_GAP) / 3;
        for (int i = 0; i < 3; ++i) {
            if (texts[i].isEmpty())
                continue;
            // A left or right section that stands alone may use the whole line: at 300 of 540 it
            // is more than half, but is not cut.
            const QString shown = natural
                ? texts[i]
                : ElidedText(
                    m_font, texts[i], texts[1].isEmpty() && i != 1 && texts[2 - i].isEmpty() ? area.width() : slot);
            const double width = m_bodyMetrics->horizontalAdvance(shown);
            const double x = i == 0 ? area.left() : i == 1 ? area.center().x() - width / 2 : area.right() - width;
            DrawText(painter, runs, m_font, page, QRectF(x, y, width + 0.5, line), false, shown);
        }
    }
}

// Scales are device units per point; the layout's own scale is multiplied in here. The page is
// laid out first if it is not there yet, and a number outside the report paints nothing.
void CPrintJob::PaintPage(QPainter &painter, int page, double scaleX, double scaleY, CTextRuns &runs)
{
    LayoutUntil(page);
    if (page < 0 || size_t(page) >= m_pages.size())
        return;
    const QRectF area = Area();
    painter.save();
    // An untransformed painter lets a PDF take rectangles and lines as they are, not as paths.
    if (scaleX * m_scale != 1 || scaleY * m_scale != 1)
        painter.scale(scaleX * m_scale, scaleY * m_scale);
    painter.setPen(Qt::black);
    PaintHeaderFooter(painter, page, runs);
    const QMarginsF padding(CELL_PADDING, CELL_PADDING, CELL_PADDING, CELL_PADDING);

    // Cell borders are drawn together once the page's cells are filled and written.
    std::vector<QRectF> borders;
    // A row item holds only its row number and the part of it that stands on this page, so its
    // texts are read from the table now.
    for (const SItem &item : m_pages[size_t(page)].items) {
        switch (item.kind) {
        case SItem::TITLE: {
            painter.setFont(m_titleFont);
            const QRectF box(area.left(), item.y, area.width(), item.height);
            DrawText(painter, runs, m_titleFont, page, box, false, ElidedText(m_titleFont, item.text, box.width()));
            break;
        }
        case SItem::CAPTION: {
            // For a caption the item's row is its index in the template, as StartLayout set it.
            const QString &label = m_template.captions[item.row].label;
            const double labelWidth = label.isEmpty() ? 0 : m_labelWidth;
            if (!label.isEmpty()) {
                painter.setFont(m_boldFont);
                DrawText(painter,
                    runs,
                    m_boldFont,
                    page,
                    QRectF(area.left(), item.y, labelWidth, item.height),
                    false,
                    ElidedText(m_boldFont, label, labelWidth - LABEL_GAP));
            }
            painter.setFont(m_font);
            DrawText(painter,
                runs,
                m_font,
                page,
                QRectF(area.left() + labelWidth, item.y, area.width() - labelWidth, item.height),
                true,
                item.text);
            break;
        }
        case SItem::GROUP:
        case SItem::GROUP_FOOTER: {
            const QFont &font = item.kind == SItem::GROUP ? m_boldFont : m_font;
            painter.setFont(font);
            // Must stay the same indent as in GroupItem, whose height was measured for the width
            // that is left.
            const double indent = GROUP_INDENT * item.level;
            DrawText(painter,
                runs,
                font,
                page,
                QRectF(area.left() + indent, item.y, area.width() - indent, item.height) - padding,
                true,
                item.text);
            break;
        }
        // The title always wraps in its share of the width; the value wraps only if its column
        // does, and is otherwise cut to one line.
        case SItem::FORM_LINE: {
            const SReportBand &band = m_template.bands[item.band];
            const SReportColumn &column = band.columns[item.column];
            const double titleWidth = area.width() * FORM_TITLE_SHARE;
            const QRectF title(area.left(), item.y, titleWidth, item.height);
            const QRectF cell(area.left() + titleWidth, item.y, area.width() - titleWidth, item.height);
            painter.setFont(m_font);
            DrawText(painter, runs, m_font, page, title - padding, true, ColumnTitle(column), true, item.from, item.to);
            const QString text = CellText(band, column, item.row);
            DrawText(painter,
                runs,
                m_font,
                page,
                cell - padding,
                column.wrap,
                column.wrap ? text : ElidedText(m_font, text, (cell - padding).width()),
                true,
                item.from,
                item.to);
            borders.push_back(title);
            borders.push_back(cell);
            break;
        }
        case SItem::COLUMN_HEADER:
        // Titles and rows share this path and the same widths, so a title stands exactly over its
        // cells. They differ in font, fill and where the text comes from.
        case SItem::ROW: {
            const SReportBand &band = m_template.bands[item.band];
            const IReportTable &table = *Table(band.table);
            const SBandColumns &columns = BandColumns(item.band);
            double x = area.left();
            const QFont &font = item.kind == SItem::ROW ? m_font : m_headerFont;
            painter.setFont(font);
            const bool header = item.kind == SItem::COLUMN_HEADER;
            std::vector<bool> spanned(columns.shown.size(), false);
            if (header) {
                for (const SSpan &span : columns.spans) {
                    double left = area.left();
                    // The heading starts where the columns before its first one end.
                    for (size_t i = 0; i < span.first; ++i)
                        left += columns.widths[i];
                    double width = 0;
                    for (size_t i = span.first; i < span.first + span.count; ++i) {
                        width += columns.widths[i];
                        spanned[i] = true;
                    }
                    const QRectF cell(left, item.y, width, columns.spanHeight);
                    painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
                    borders.push_back(cell);
                    const QRectF inner = cell - padding;
                    const QString text = ElidedText(font, span.text, inner.width());
                    const double textWidth = std::min(inner.width(), m_headerMetrics->horizontalAdvance(text) + 0.5);
                    // Centred over its columns; its box is the heading's whole cell.
                    const QRectF drawn = runs.Draw(painter,
                        font,
                        QRectF(inner.center().x() - textWidth / 2, inner.top(), textWidth, inner.height()),
                        false,
                        text);
                    if (!text.isEmpty())
                        Log(page, inner, drawn, text, false);
                }
            }
            for (size_t i = 0; i < columns.shown.size(); ++i) {
                const SReportColumn &column = band.columns[columns.shown[i]];
                // A title under a heading starts below the heading's line. In a row no column is
                // marked as spanned, so its cells have the full height.
                const double top = spanned[i] ? columns.spanHeight : 0;
                const QRectF cell(x, item.y + top, columns.widths[i], item.height - top);
                QString text;
                if (header) {
                    painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
                    text = ColumnTitle(column);
                } else {
                    if (!column.background.isEmpty()) {
                        // A COLORREF keeps red in the low byte.
                        const quint32 ref =
                            quint32(CellString(table.Cell(item.row, Column(table, column.background))).toULongLong());
                        // The value 255 paints red and 16711680, which is FF0000 in hexadecimal,
                        // paints blue.
                        painter.fillRect(
                            cell, QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)));
                    }
                    text = CellText(band, column, item.row);
                }
                borders.push_back(cell);
                const QRectF inner = cell - padding;
                DrawText(painter,
                    runs,
                    font,
                    page,
                    inner,
                    column.wrap,
                    column.wrap ? text : ElidedText(font, text, inner.width()),
                    item.kind == SItem::ROW,
                    item.from,
                    item.to);
                x += columns.widths[i];
            }
            break;
        }
        }
    }
    // Without this a brush set by the caller would fill the rectangles and cover the text already
    // drawn.
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(borders.data(), int(borders.size()));
    // Gives the caller's painter back its scale, pen, font and brush; the early return above comes
    // before the matching save.
    painter.restore();
}

// Gives null when the template cannot be loaded. A new job has no tables yet: they are bound next,
// and CheckBindings tells whether one is still wanting.
std::unique_ptr<CPrintJob> CPrintEngine::OpenJob(const QString &path, QString *reason)
{
    SReportTemplate layout;
    if (!LoadReportTemplate(path, layout, reason))
        return nullptr;
    return std::make_unique<CPrintJob>(std::move(layout));
}
