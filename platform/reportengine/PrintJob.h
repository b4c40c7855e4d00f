#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/reportengine/PrintOutput.h"
#include "platform/reportengine/ReportTemplate.h"

class CTextRuns;
class IReportTable;
class QFontMetricsF;
class QPainter;

// One text as a page shows it: the box it belongs in (a cell, a heading's line, a header section)
// and where its lines were drawn, in points; row tells a text of a table row or form line.
struct SDrawnText
{
    int page = 0;
    QRectF box;
    QRectF drawn;
    QString text;
    bool row = false;
};
using DrawnTextLog = std::function<void(const SDrawnText &)>;

// One template opened with its tables: lays out the title and the captions under it (their labels
// in a column, their texts wrapped beside them) on the first page, then the bands one after another
// (a header row repeated on every page, group headings where a group value changes, repeated on a
// page that continues the group and kept with the row under them; rows sorted stably by the band's
// sort column within their groups), paints the pages one at a time and exports them. Table 0 supplies the page header
// and footer sections ("HeaderLeft"... "FooterRight"), with "&[Page]" replaced by the page number.
//
// No text is ever cut at a cell's edge: columns are at least as wide as their widest word (their
// share of the width otherwise), a word wider than a whole band breaks inside, and what must stay
// on one line (unwrapped cells, header sections, the title) ends in "..." when it is too long.
// Nor is any lost at a page's foot: a row that fits a page starts a new one when it does not fit
// the room left, and one taller than that room on a page without rows yet, or taller than a page,
// goes on over the next pages, split between lines under the repeated headings.
//
// A page whose widest band has more columns than its words fit side by side (a portrait page of many
// columns) is printed smaller, down to 70%; what still does not fit breaks in the widest words, as
// does a word wider than a quarter of the page, which never makes the page smaller. What is drawn is
// told in points of the paper all the same.
//
// Pages are measured in points; the page layout defaults to the locale's paper in the template's
// orientation.
class CPrintJob
{
public:
    explicit CPrintJob(SReportTemplate layout);
    ~CPrintJob();
    CPrintJob(const CPrintJob &) = delete;
    CPrintJob &operator=(const CPrintJob &) = delete;

    // False, with the reason, when the template reads a column the table lacks.
    bool BindTable(int index, const IReportTable *table, QString *reason);
    // False when the template reads a table position that nothing was bound to.
    bool CheckBindings(QString *reason) const;

    const SReportTemplate &GetTemplate() const { return m_template; }
    void SetPageLayout(const QPageLayout &layout);
    const QPageLayout &GetPageLayout() const { return m_pageLayout; }

    // Lays every page out, telling progress of each page done with a count of 0; false when progress
    // stopped it (the pages laid out stay, and the layout goes on from there when next asked).
    bool LayOut(const OutputProgress &progress);
    int GetPageCount();
    // Paints page (0-based) on a painter whose device has the page's size; the painter is scaled
    // from points to the device.
    void PaintPage(QPainter &painter, int page);
    // Called with every text painted from now on (none: stops).
    void SetDrawnTextLog(DrawnTextLog log) { m_log = std::move(log); }

    // Each writes through a temporary file that replaces path only when complete, so a failed export
    // leaves the old file as it was. False with "path: reason", or with no reason when progress (told
    // of every page of a PDF, every row of the others) stopped it.
    bool ExportPdf(const QString &path, QString *reason, const OutputProgress &progress = {});
    bool ExportCsv(const QString &path, QString *reason, const OutputProgress &progress = {});
    bool ExportText(const QString &path, QString *reason, const OutputProgress &progress = {});
    bool ExportHtml(const QString &path, QString *reason, const OutputProgress &progress = {});
    bool ExportOdt(const QString &path, QString *reason, const OutputProgress &progress = {});

    // The text of a band's cell as shown (numbers without trailing zeros, letter tests as "Yes",
    // continuation columns joined on).
    QString CellText(const SReportBand &band, const SReportColumn &column, int row) const;

private:
    // One band of a page: what it shows and where.
    struct SItem
    {
        enum Kind
        {
            TITLE,
            CAPTION,
            COLUMN_HEADER,
            GROUP,
            GROUP_FOOTER,
            ROW,
            FORM_LINE
        };
        Kind kind;
        int band = -1;
        int row = -1; // table row; caption index for CAPTION
        QString text;
        double y = 0;
        double height = 0;
        int level = 0; // a group's depth
        int column = -1; // the band's column a form line shows
        // The part of a row's or form line's texts on this page, from the top of its lines: a row
        // taller than the room left goes on over pages, split between lines.
        double from = 0;
        double to = std::numeric_limits<double>::infinity();
    };
    // A text of a row or form line as measured and drawn.
    struct SCellText
    {
        double width;
        bool wrap;
        QString text;
    };
    struct SPage
    {
        std::vector<SItem> items;
    };
    // The columns a band shows (positions in the template's band) and their widths in points, and
    // the headings over runs of them (positions in shown).
    struct SSpan
    {
        size_t first;
        size_t count;
        QString text;
    };
    // The columns a band shows and the narrowest each may be, whatever the page.
    struct SBandMinimums
    {
        std::vector<int> shown;
        std::vector<double> widths;
    };
    struct SBandColumns
    {
        std::vector<int> shown;
        std::vector<double> widths;
        std::vector<SSpan> spans;
        double spanHeight = 0; // the line of the headings, 0 without any
    };

    // Paints page with the painter scaled by the factors from points to its device; runs keeps the
    // texts shaped on earlier pages of the same painter.
    void PaintPage(QPainter &painter, int page, double scaleX, double scaleY, CTextRuns &runs);
    void PaintHeaderFooter(QPainter &painter, int page, CTextRuns &runs);
    QRectF DrawText(QPainter &painter,
        CTextRuns &runs,
        const QFont &font,
        int page,
        const QRectF &box,
        bool wrap,
        const QString &text,
        bool row = false,
        double from = 0,
        double to = std::numeric_limits<double>::infinity()) const;
    void StartLayout();
    bool StartNextBand();
    void LayoutNextRow();
    void LayoutFormRow();
    void LayoutUntil(int page);
    void Place(SItem item);
    // Places a row or form line under lead (headings that never end a page) and above tail (group
    // footers): on this page when it fits, else on the next when it fits there and this page has a
    // row already, else split between lines over as many pages as it needs. continued: the groups
    // a new page repeats before the row starts, and after.
    void PlaceBody(std::vector<SItem> lead,
        SItem item,
        std::vector<SItem> tail,
        const QStringList &continuedBefore,
        const QStringList &continuedAfter);
    std::vector<SCellText> CellTexts(const SItem &item) const;
    // The height of item's lines from item.from on, with the padding.
    double RestHeight(const SItem &item) const;
    // Sets item.to and item.height to the lines from item.from that fit room; false when none does.
    bool FitPart(SItem &item, double room) const;
    // Where a row goes on a page that NewPage starts.
    double FreshPageStart(const QStringList &continuedGroups) const;
    // Starts a page: the band's column header, then the headings of the groups it continues.
    void NewPage(const QStringList &continuedGroups);
    SItem GroupItem(int level, const QString &text, bool footer) const;
    const SBandColumns &BandColumns(int band) const;
    const SBandMinimums &BandMinimums(int band) const;
    // The scale the page is printed at: 1, or less to keep the widest band's words whole.
    double FitScale() const;
    // The printable area in the units the layout works in: points divided by the page's scale.
    QRectF Area() const;
    // Tells the drawn-text log of a text, in points of the paper.
    void Log(int page, const QRectF &box, const QRectF &drawn, const QString &text, bool row) const;
    bool ColumnShown(const SReportBand &band, const SReportColumn &column) const;
    double MinimumWidth(const SReportBand &band, const SReportColumn &column) const;
    enum FontKind
    {
        BODY,
        BOLD,
        HEADER
    };
    double Measure(FontKind kind, double width, bool wrap, const QString &text) const;
    QString HeaderFooterText(const QString &column, int page) const;
    QString InfoText(const QString &column) const;
    const IReportTable *Table(int index) const;
    std::vector<int> SortedRows(const SReportBand &band) const;
    QString GroupText(const SReportGroup &group, const IReportTable &table, int row) const;
    // A cell of the group (its total or footer): of the joined table's row of the group, or of row.
    QString GroupCell(const SReportGroup &group, const QString &name, const IReportTable &table, int row) const;
    // owner (the template's group or column) keys the cached join.
    QString JoinedText(
        const void *owner, const QVariant &value, int joinTable, const QString &joinId, const QString &joinName) const;
    int Column(const IReportTable &table, const QString &name) const;
    QString ColumnTitle(const SReportColumn &column) const;
    // The text a caption shows: its literal text, or its cell of row 0 (empty without a row).
    QString CaptionText(const SReportCaption &caption) const;
    // The caption block as the text exports write it at their head: a label and text line per caption.
    std::vector<QStringList> CaptionLines() const;
    // A line of a band as the text exports write it.
    struct SExportLine
    {
        enum Kind
        {
            HEADER,
            GROUP,
            GROUP_FOOTER,
            ROW
        };
        Kind kind;
        QStringList fields;
    };
    // A band as the text exports write it: the header line (each title under a heading of the pages
    // preceded by that heading, "Initial Assessment: Severity"), then a line per row, each group's heading
    // before its first row and its footer after its last, as the pages show them (a form: the heading,
    // then a title and cell line per column of each row). nextRow is called before each row; false
    // when it stopped the lines.
    bool BandLines(
        const SReportBand &band, std::vector<SExportLine> &lines, const std::function<bool()> &nextRow) const;
    // Every band's lines; false when progress stopped them.
    bool ExportLines(std::vector<std::vector<SExportLine>> &bands, const OutputProgress &progress) const;
    // The document as HTML; false when progress stopped it.
    bool DocumentHtml(QString &html, const OutputProgress &progress) const;

    SReportTemplate m_template;
    std::vector<const IReportTable *> m_tables;
    QPageLayout m_pageLayout;
    QFont m_font;
    QFont m_boldFont;
    QFont m_headerFont;
    QFont m_titleFont;
    std::vector<SPage> m_pages;
    DrawnTextLog m_log;
    double m_scale = 1;
    // Where the layout stands: it proceeds only as far as the pages asked for.
    bool m_layoutStarted = false;
    bool m_layoutDone = false;
    int m_band = -1;
    std::vector<int> m_rows;
    size_t m_next = 0;
    QStringList m_previous;
    std::optional<SItem> m_header; // the band's column header (or a form's heading), if it has one
    bool m_headerPlaced = false;
    bool m_pageHasBody = false; // a row or form line is on the last page
    double m_labelWidth = 0; // the column of the captions' labels
    double m_top = 0;
    double m_bottom = 0;
    double m_y = 0;
    std::unique_ptr<QFontMetricsF> m_bodyMetrics;
    std::unique_ptr<QFontMetricsF> m_boldMetrics;
    std::unique_ptr<QFontMetricsF> m_headerMetrics;
    mutable std::map<int, SBandMinimums> m_bandMinimums;
    mutable std::map<int, SBandColumns> m_bandColumns;
    // Heights of wrapped texts measured so far by font (bold) and width, kept while the layout runs: a
    // report repeats many texts, and measuring one means shaping it.
    mutable std::map<std::pair<FontKind, double>, QHash<QString, double>> m_heights;
    mutable QHash<const void *, QHash<QString, QString>> m_joins;
    mutable QHash<const void *, QHash<double, QString>> m_joinedNumbers;
    mutable QHash<const IReportTable *, QHash<QString, int>> m_columnCache;
};

// Opens templates; the engine keeps nothing between jobs.
class CPrintEngine
{
public:
    // The job, or null with the reason (missing, unreadable or invalid template).
    static std::unique_ptr<CPrintJob> OpenJob(const QString &path, QString *reason);
};
