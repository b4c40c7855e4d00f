// The exports of a print job: PDF from the painted pages, and CSV, text, HTML and ODT from the bands'
// cells as they are shown.

#include <QBuffer>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <algorithm>
#include <functional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/reportengine/PdfWriter.h"
#include "platform/reportengine/PrintJob.h"
#include "platform/reportengine/PrintJobSupport.h"
#include "platform/reportengine/ReportTable.h"
#include "platform/reportengine/TextRuns.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A spreadsheet evaluates a field that starts with one of these as a formula: such text gets a
// leading "'" so it stays text. A number ("-3.5") is left alone.
bool LooksLikeFormula(const QString &text)
{
    if (text.isEmpty() || !QStringView(u"=+-@").contains(text.front()))
        return false;
    bool number = false;
    text.toDouble(&number);
    return !number;
}

// A line break of any convention (CR, LF or CRLF) in a field of a text export, which keeps each row
// on one line.
QString OnOneLine(QString text)
{
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString CsvField(const QString &text)
{
    if (LooksLikeFormula(text))
        return u"\"'"_s + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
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

bool CPrintJob::ExportPdf(const QString &path, QString *reason, const OutputProgress &progress)
{
    KeepPageBuffers();
    CPdfWriter writer;
    QPageLayout layout = m_pageLayout;
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    // Device units are points, the layout's own: pages are painted without a transform.
    writer.setResolution(72);
    writer.setCreator(u"Quillestra"_s);
    if (!LayOut(progress))
        return false;
    QPainter painter(&writer);
    CTextRuns runs;
    const int pages = GetPageCount();
    for (int page = 0; page < pages; ++page) {
        if (progress && !progress(page + 1, pages))
            return false;
        if (page > 0)
            writer.newPage();
        PaintPage(painter, page, 1, 1, runs);
    }
    painter.end();
    return SaveBytes(path, writer.Bytes(), reason);
}

std::vector<QStringList> CPrintJob::CaptionLines() const
{
    std::vector<QStringList> lines;
    for (const SReportCaption &caption : m_template.captions) {
        const QString text = CaptionText(caption);
        lines.push_back(caption.label.isEmpty() ? QStringList{text} : QStringList{caption.label, text});
    }
    return lines;
}

bool CPrintJob::BandLines(
    const SReportBand &band, std::vector<SExportLine> &lines, const std::function<bool()> &nextRow) const
{
    const std::vector<int> rows = SortedRows(band);
    const SBandColumns &columns = BandColumns(int(&band - m_template.bands.constData()));
    const std::vector<int> &shown = columns.shown;
    if (band.form) {
        if (!band.heading.isEmpty())
            lines.push_back({SExportLine::HEADER, {band.heading}});
        for (int row : rows) {
            if (!nextRow())
                return false;
            for (int c : shown)
                lines.push_back(
                    {SExportLine::ROW, {ColumnTitle(band.columns[c]), CellText(band, band.columns[c], row)}});
        }
        return true;
    }
    QStringList fields;
    if (band.header) {
        // The pages set a heading over a run of columns ("Initial Assessment" over its factors and risk);
        // a line of titles carries it before each title of the run, so that no two titles read the same.
        for (int c : shown)
            fields.append(ColumnTitle(band.columns[c]));
        for (const SSpan &span : columns.spans) {
            for (size_t i = span.first; i < span.first + span.count; ++i)
                fields[qsizetype(i)] = span.text + u": "_s + fields[qsizetype(i)];
        }
        lines.push_back({SExportLine::HEADER, fields});
    }
    const IReportTable &table = *Table(band.table);
    const qsizetype groups = band.groups.size();
    QStringList previous;
    QStringList texts;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!nextRow())
            return false;
        const int row = rows[i];
        // The headings of the groups that start with this row, from the outermost, as on the pages.
        texts.clear();
        for (const SReportGroup &group : band.groups)
            texts.append(GroupText(group, table, row));
        qsizetype changed = 0;
        while (i > 0 && changed < groups && texts[changed] == previous[changed])
            ++changed;
        for (qsizetype g = changed; g < groups; ++g)
            lines.push_back({SExportLine::GROUP, {texts[g]}});
        fields.clear();
        for (int c : shown)
            fields.append(CellText(band, band.columns[c], row));
        lines.push_back({SExportLine::ROW, fields});
        // The footers of the groups that end with this row, from the innermost.
        qsizetype ending = 0;
        if (i + 1 < rows.size()) {
            ending = groups;
            for (qsizetype g = 0; g < groups; ++g) {
                if (GroupText(band.groups[g], table, rows[i + 1]) != texts[g]) {
                    ending = g;
                    break;
                }
            }
        }
        for (qsizetype g = groups - 1; g >= ending; --g) {
            const QString footer = GroupCell(band.groups[g], band.groups[g].footer, table, row);
            if (!footer.isEmpty())
                lines.push_back({SExportLine::GROUP_FOOTER, {footer}});
        }
        previous.swap(texts);
    }
    return true;
}

bool CPrintJob::ExportLines(std::vector<std::vector<SExportLine>> &bands, const OutputProgress &progress) const
{
    int total = 0;
    for (const SReportBand &band : m_template.bands) {
        if (const IReportTable *table = Table(band.table))
            total += table->RowCount();
    }
    int done = 0;
    const std::function<bool()> nextRow = [&] { return !progress || progress(++done, total); };
    for (const SReportBand &band : m_template.bands) {
        std::vector<SExportLine> &lines = bands.emplace_back();
        if (Table(band.table) && !BandLines(band, lines, nextRow))
            return false;
    }
    return true;
}

bool CPrintJob::ExportCsv(const QString &path, QString *reason, const OutputProgress &progress)
{
    std::vector<std::vector<SExportLine>> bands;
    if (!ExportLines(bands, progress))
        return false;
    // The report's head as the pages show it, then its bands.
    const auto csvLine = [](QStringList fields) {
        for (QString &field : fields)
            field = CsvField(field);
        return fields.join(u',') + u"\r\n"_s;
    };
    QString text = m_template.title.isEmpty() ? QString() : csvLine({m_template.title});
    for (const QStringList &caption : CaptionLines())
        text += csvLine(caption);
    for (const std::vector<SExportLine> &lines : bands) {
        for (const SExportLine &line : lines)
            text += csvLine(line.fields);
    }
    return SaveBytes(path, text.toUtf8(), reason);
}

bool CPrintJob::ExportText(const QString &path, QString *reason, const OutputProgress &progress)
{
    std::vector<std::vector<SExportLine>> bands;
    if (!ExportLines(bands, progress))
        return false;
    const auto textLine = [](QStringList fields) {
        for (QString &field : fields)
            field = OnOneLine(field);
        return fields.join(u'\t') + u'\n';
    };
    QString text = m_template.title.isEmpty() ? QString() : textLine({m_template.title});
    for (const QStringList &caption : CaptionLines())
        text += textLine(caption);
    for (const std::vector<SExportLine> &lines : bands) {
        for (const SExportLine &line : lines)
            text += textLine(line.fields);
    }
    return SaveBytes(path, text.toUtf8(), reason);
}

// Every text from the analysis goes in escaped: nothing a user typed can become markup.
bool CPrintJob::DocumentHtml(QString &html, const OutputProgress &progress) const
{
    std::vector<std::vector<SExportLine>> bands;
    if (!ExportLines(bands, progress))
        return false;
    html = u"<html><head><meta charset=\"utf-8\"></head><body>"_s;
    if (!m_template.title.isEmpty())
        html += u"<h1>"_s + m_template.title.toHtmlEscaped() + u"</h1>"_s;
    if (const std::vector<QStringList> captions = CaptionLines(); !captions.empty()) {
        html += u"<table>"_s;
        for (const QStringList &caption : captions) {
            html += u"<tr>"_s;
            if (caption.size() > 1)
                html += u"<th align=\"left\">"_s + caption.front().toHtmlEscaped() + u"</th><td>"_s;
            else
                html += u"<td colspan=\"2\">"_s;
            html += caption.back().toHtmlEscaped() + u"</td></tr>"_s;
        }
        html += u"</table>"_s;
    }
    for (qsizetype b = 0; b < m_template.bands.size(); ++b) {
        const SReportBand &band = m_template.bands[b];
        if (!Table(band.table))
            continue;
        const std::vector<SExportLine> &lines = bands[size_t(b)];
        qsizetype columns = 1;
        for (const SExportLine &line : lines)
            columns = std::max(columns, line.fields.size());
        html += u"<table border=\"1\" cellspacing=\"0\">"_s;
        for (const SExportLine &line : lines) {
            html += u"<tr>"_s;
            switch (line.kind) {
            case SExportLine::HEADER:
                // A form's heading spans its title and cell columns.
                for (const QString &field : line.fields)
                    html += u"<th>"_s + field.toHtmlEscaped() + u"</th>"_s;
                break;
            case SExportLine::GROUP:
                html += u"<th colspan=\"%1\" align=\"left\">"_s.arg(columns) + line.fields.value(0).toHtmlEscaped()
                    + u"</th>"_s;
                break;
            case SExportLine::GROUP_FOOTER:
                html += u"<td colspan=\"%1\">"_s.arg(columns) + line.fields.value(0).toHtmlEscaped() + u"</td>"_s;
                break;
            case SExportLine::ROW:
                for (const QString &field : line.fields)
                    html += u"<td>"_s + field.toHtmlEscaped() + u"</td>"_s;
                break;
            }
            html += u"</tr>"_s;
        }
        html += u"</table>"_s;
    }
    html += u"</body></html>"_s;
    return true;
}

bool CPrintJob::ExportHtml(const QString &path, QString *reason, const OutputProgress &progress)
{
    QString html;
    if (!DocumentHtml(html, progress))
        return false;
    return SaveBytes(path, html.toUtf8(), reason);
}

bool CPrintJob::ExportOdt(const QString &path, QString *reason, const OutputProgress &progress)
{
    QString html;
    if (!DocumentHtml(html, progress))
        return false;
    QTextDocument document;
    document.setHtml(html);
    // The writer closes its device when done, which a save file must never be: write to memory.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(&document))
        return Fail(reason, u"%1: the document could not be written"_s.arg(path));
    return SaveBytes(path, buffer.data(), reason);
}
