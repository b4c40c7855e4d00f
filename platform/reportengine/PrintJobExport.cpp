// The exports of a print job: PDF from the painted pages, and CSV, text, HTML and ODT from the bands'
// cells as they are shown.

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/reportengine/PrintJob.h"
#include "platform/reportengine/PrintJobSupport.h"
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
            PaintPage(painter, page, 1, 1, runs);
        }
    }
    return SaveBytes(path, buffer.data(), reason);
}

QList<QStringList> CPrintJob::BandLines(const SReportBand &band) const
{
    QList<QStringList> lines;
    const std::vector<int> rows = SortedRows(band);
    const std::vector<int> &shown = BandColumns(int(&band - m_template.bands.constData())).shown;
    if (band.form) {
        if (!band.heading.isEmpty())
            lines.append({band.heading});
        for (int row : rows) {
            for (int c : shown)
                lines.append({ColumnTitle(band.columns[c]), CellText(band, band.columns[c], row)});
        }
        return lines;
    }
    QStringList fields;
    if (band.header) {
        for (int c : shown)
            fields.append(ColumnTitle(band.columns[c]));
        lines.append(fields);
    }
    for (int row : rows) {
        fields.clear();
        for (int c : shown)
            fields.append(CellText(band, band.columns[c], row));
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
        // A form without a heading, or a band without column titles, has no header line.
        bool header = band.form ? !band.heading.isEmpty() : band.header;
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
