/*
 * Reads a report template from XML into an SReportTemplate and refuses input outside fixed limits.
 * LoadReportTemplate guards the file and puts its path before the reason; ParseReportTemplate
 * makes one forward pass, steered by the element's depth and name. Groups and columns go to the
 * band added last, so the order of elements carries meaning. The result is filled as the pass goes
 * on, so it counts only after a return of true.
 */
#include "platform/reportengine/ReportTemplate.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

#include "base/XmlBounds.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 MAX_TEMPLATE_BYTES = 1024 * 1024;
// Counted with the root as 1, so bands are at 2 and their groups and columns at 3.
constexpr int MAX_DEPTH = 8;
constexpr int MAX_ELEMENTS = 4000;
// The highest position accepted, not a count: tables run from 0 to 63.
constexpr int MAX_TABLE = 63;
// A column's width is its share of the band's width: a share outside these is damage, not a layout.
constexpr double MIN_COLUMN_WIDTH = 0.01;
constexpr double MAX_COLUMN_WIDTH = 100;
constexpr int MAX_CONTINUATIONS = 8;
// A column, the element with the most, has fourteen attributes.
constexpr int MAX_ATTRIBUTES = 16;

bool Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// A missing attribute succeeds and leaves table at the default of its struct: 0 for a caption or
// band, -1 for a join. One that is there must be a whole number from 0 to 63, so "64", "-1" and an
// empty value are refused; no join is said by leaving the attribute out.
bool ReadTable(const QXmlStreamAttributes &attributes, const QString &name, int &table)
{
    if (!attributes.hasAttribute(name))
        return true;
    bool ok = false;
    table = attributes.value(name).toInt(&ok);
    return ok && table >= 0 && table <= MAX_TABLE;
}

} // namespace

// Titles and over headings read table 0 without being looked at here: they belong to columns, and
// the band around them already raises the result to at least 0. Joins left at -1 change nothing.
int SReportTemplate::HighestTable() const
{
    int highest = -1;
    for (const SReportCaption &caption : captions) {
        // A literal caption reads no table, so its default of 0 must not count.
        if (!caption.column.isEmpty())
            highest = std::max(highest, caption.table);
    }
    for (const SReportBand &band : bands) {
        highest = std::max(highest, band.table);
        for (const SReportGroup &group : band.groups)
            highest = std::max(highest, group.joinTable);
        for (const SReportColumn &column : band.columns)
            highest = std::max(highest, column.joinTable);
    }
    return highest;
}

bool LoadReportTemplate(const QString &path, SReportTemplate &result, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(reason, u"%1: %2"_s.arg(path, file.errorString()));
    if (file.size() > MAX_TEMPLATE_BYTES)
        return Fail(reason, u"%1: the template is too large"_s.arg(path));
    QString why;
    // Asks for one byte more than the limit: a file that grew after the size check then fails the
    // parser's own test, where a read of just the limit would pass on a cut-off template.
    if (!ParseReportTemplate(file.read(MAX_TEMPLATE_BYTES + 1), result, &why))
        return Fail(reason, u"%1: %2"_s.arg(path, why));
    return true;
}

bool ParseReportTemplate(const QByteArray &xml, SReportTemplate &result, QString *reason)
{
    if (xml.size() > MAX_TEMPLATE_BYTES)
        return Fail(reason, u"the template is too large"_s);
    // Starts from the defaults, so nothing of an earlier template stays in a result used again.
    result = SReportTemplate();
    // Runs on the raw bytes before the reader is given them; an empty answer means accepted.
    if (const QString refused = CheckXmlBounds(xml, MAX_ATTRIBUTES); !refused.isEmpty())
        return Fail(reason, refused);
    QXmlStreamReader reader(xml);
    int depth = 0;
    int elements = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Entities are declared in a DTD, so refusing it here keeps them from being expanded in
        // what follows.
        if (token == QXmlStreamReader::DTD)
            return Fail(reason, u"document type declarations are not accepted"_s);
        if (token == QXmlStreamReader::EndElement) {
            // Gives back the level its start element took, so that siblings are seen at the same
            // depth.
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > MAX_DEPTH || ++elements > MAX_ELEMENTS)
            return Fail(reason, u"the template is nested too deeply or has too many elements"_s);
        const QStringView name = reader.name();
        const QXmlStreamAttributes a = reader.attributes();
        if (depth == 1) {
            if (name != u"report")
                return Fail(reason, u"the root element is not <report>"_s);
            sawRoot = true;
            // Anything but the exact word "landscape", or no attribute, means portrait.
            result.orientation = a.value(u"orientation"_s) == u"landscape" ? 2 : 1;
        } else if (depth == 2 && name == u"title") {
            result.title = a.value(u"text"_s).toString();
        } else if (depth == 2 && name == u"caption") {
            SReportCaption caption;
            caption.label = a.value(u"label"_s).toString();
            caption.text = a.value(u"text"_s).toString();
            caption.column = a.value(u"column"_s).toString();
            if (!ReadTable(a, u"table"_s, caption.table))
                return Fail(reason, u"a caption names an invalid table"_s);
            result.captions.append(caption);
        } else if (depth == 2 && name == u"band") {
            SReportBand band;
            if (!ReadTable(a, u"table"_s, band.table))
                return Fail(reason, u"a band names an invalid table"_s);
            band.sort = a.value(u"sort"_s).toString();
            band.descending = a.value(u"sort-order"_s) == u"descending";
            // On unless the value is exactly "false", while form below is off unless it is exactly
            // "true"; a missing attribute thus keeps the default of the struct.
            band.header = a.value(u"header"_s) != u"false";
            band.form = a.value(u"form"_s) == u"true";
            band.heading = a.value(u"heading"_s).toString();
            // Appended at its start element, before its children are read: they reach it through
            // bands.last().
            result.bands.append(band);
        } else if (depth == 3 && name == u"group" && !result.bands.isEmpty()) {
            // The test for an empty list above guards last(); a group ahead of the first band ends
            // as an unknown element.
            SReportGroup group;
            group.column = a.value(u"column"_s).toString();
            group.label = a.value(u"label"_s).toString();
            group.joinId = a.value(u"join-id"_s).toString();
            group.joinName = a.value(u"join-name"_s).toString();
            group.details = a.value(u"details"_s).toString();
            group.footer = a.value(u"footer"_s).toString();
            if (!ReadTable(a, u"join-table"_s, group.joinTable) || group.column.isEmpty())
                return Fail(reason, u"a group is incomplete"_s);
            result.bands.last().groups.append(group);
        } else if (depth == 3 && name == u"column" && !result.bands.isEmpty()) {
            SReportColumn column;
            column.name = a.value(u"name"_s).toString();
            column.title = a.value(u"title"_s).toString();
            column.titleColumn = a.value(u"title-column"_s).toString();
            column.joinId = a.value(u"join-id"_s).toString();
            column.joinName = a.value(u"join-name"_s).toString();
            if (!ReadTable(a, u"join-table"_s, column.joinTable))
                return Fail(reason, u"a column names an invalid table"_s);
            column.background = a.value(u"background"_s).toString();
            column.letters = a.value(u"letters"_s).toString();
            column.wrap = a.value(u"wrap"_s) != u"false";
            // Empty parts are skipped, so two spaces between names do not make a nameless column.
            column.continuedBy = a.value(u"continued-by"_s).toString().split(u' ', Qt::SkipEmptyParts);
            const QStringList titleWhenEmpty =
                a.value(u"title-when-empty"_s).toString().split(u' ', Qt::SkipEmptyParts);
            column.over = a.value(u"over"_s).toString().split(u' ', Qt::SkipEmptyParts);
            if (titleWhenEmpty.size() > 2 || column.over.size() > 2 || column.continuedBy.size() > MAX_CONTINUATIONS)
                return Fail(reason, u"column %1 has too many names in an attribute"_s.arg(column.name.left(64)));
            // value() gives an empty string past the end of the list: with "Reserved1" alone the
            // test is set and the alternate stays empty, which stands for no title.
            column.titleTest = titleWhenEmpty.value(0);
            column.titleAlternate = titleWhenEmpty.value(1);
            column.hideUntitled = a.value(u"hide-untitled"_s) == u"true";
            column.hideWhenEmpty = a.value(u"hide-when-empty"_s) == u"true";
            if (column.name.isEmpty())
                return Fail(reason, u"a column is incomplete"_s);
            // Without the attribute the share stays 1. With it, "0.01" and "100" still pass, while
            // "0" and "3cm" are refused.
            if (a.hasAttribute(u"width"_s)) {
                bool ok = false;
                column.width = a.value(u"width"_s).toDouble(&ok);
                // Written so that NaN, which fails every comparison, fails the test too.
                if (!ok || !(column.width >= MIN_COLUMN_WIDTH && column.width <= MAX_COLUMN_WIDTH))
                    return Fail(reason,
                        u"the width \"%1\" of column %2 is not a number from 0.01 to 100"_s.arg(
                            a.value(u"width"_s).left(32), column.name.left(64)));
            }
            result.bands.last().columns.append(column);
        } else {
            // Also reached by a known element at the wrong depth: a misplaced or misspelt element
            // is refused, not dropped from the report unnoticed.
            return Fail(reason, u"unknown element <%1>"_s.arg(name));
        }
    }
    // atEnd() is also true after an error, so malformed XML leaves the loop like a finished
    // document and is told apart only here.
    if (reader.hasError())
        return Fail(reason, reader.errorString());
    if (!sawRoot)
        return Fail(reason, u"the template is empty"_s);
    return true;
}
