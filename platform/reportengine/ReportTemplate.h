#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A report template: our own XML. The root <report> carries the orientation; <title>, <caption>
// and <band> elements lay out what the tables hold:
//
//   <report orientation="landscape">
//     <title text="Risk Assessment"/>
//     <caption label="Analysis:" table="0" column="Name"/>
//     <band table="1" sort="SortKey">
//       <group column="UserID" label="User:" join-table="3" join-id="UserID" join-name="User"/>
//       <column name="FailureMode" title="Cause" width="3" wrap="true" background="Reserved3"/>
//       <column name="HazardID" title-column="Reserved2" join-table="6" join-id="HazardID" join-name="Hazard"/>
//     </band>
//   </report>
//
// A band with form="true" shows each row as a form: one line per column, its title beside its cell,
// under the band's heading (repeated on a new page). A band with header="false" shows no column
// titles and follows the band before it without a gap, as more lines of the same table. A band
// sorts ascending by its sort column, or descending with sort-order="descending"; equal keys keep
// the table's order, and a band with groups sorts within its groups, which keep the order of
// their first rows.
//
// A group's heading may carry a total (details="column", shown after the heading) and a footer
// line after the group's last row (footer="column"). A column may continue in further columns
// (continued-by="Reserved6 Reserved7": their texts follow its own), may take its title from
// another cell of table 0 when a test cell there is empty (title-when-empty="Reserved1 Reserved3";
// no second name: no title), is left out when its title is empty (hide-untitled="true") or when
// every cell is empty (hide-when-empty="true"). Neighbouring columns with the same over="Reserved1
// Reserved2" stand under one heading above their titles: the first of those cells of table 0 that
// is not empty (none: no heading).
//
// Captions are literal (text) or a cell of row 0 of a table; a column's background is a COLORREF
// cell (0x00BBGGRR). A column with letters="abc" shows "Yes" when its cell holds any of them. Damaged
// input is refused by size, nesting and count limits, never read past them.

struct SReportCaption
{
    QString label;
    QString text; // literal text, used when column is empty
    int table = 0;
    QString column;
};

struct SReportGroup
{
    QString column;
    QString label;
    int joinTable = -1; // -1: the cell itself is shown
    QString joinId;
    QString joinName;
    QString details; // a cell shown after the heading
    QString footer; // a cell shown under the group's last row
};

struct SReportColumn
{
    QString name;
    QString title;
    QString titleColumn; // the title from this cell of table 0 when set
    int joinTable = -1; // the cell is an id shown by its name in another table
    QString joinId;
    QString joinName;
    double width = 1; // share of the band's width
    bool wrap = true;
    QString background;
    QString letters;
    QStringList continuedBy;
    QString titleTest; // a cell of table 0: when it is empty, the title comes from titleAlternate
    QString titleAlternate;
    bool hideUntitled = false;
    bool hideWhenEmpty = false;
    QStringList over; // cells of table 0: the first not empty heads this column and its like neighbours
};

struct SReportBand
{
    int table = 0;
    QString sort;
    bool descending = false;
    bool header = true;
    bool form = false;
    QString heading; // a form's heading
    QList<SReportGroup> groups;
    QList<SReportColumn> columns;
};

struct SReportTemplate
{
    int orientation = 1; // 1 portrait, 2 landscape
    QString title;
    QList<SReportCaption> captions;
    QList<SReportBand> bands;

    // The highest table position the template reads, -1 for none.
    int HighestTable() const;
};

// Reads a template file; false with the reason when it is missing, unreadable or invalid.
bool LoadReportTemplate(const QString &path, SReportTemplate &result, QString *reason);
bool ParseReportTemplate(const QByteArray &xml, SReportTemplate &result, QString *reason);
