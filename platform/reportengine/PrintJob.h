#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

#include "platform/reportengine/ReportTemplate.h"

class IReportTable;
class QPainter;

// One template opened with its tables: lays pages out band by band (a header row repeated on every
// page, group headers where a group value changes, rows sorted stably by the band's sort column),
// paints them one at a time and exports them. Table 0 supplies the page header and footer sections
// ("HeaderLeft"... "FooterRight"), with "&[Page]" replaced by the page number.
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

    int GetPageCount();
    // Paints page (0-based) on a painter whose device has the page's size; the painter is scaled
    // from points to the device.
    void PaintPage(QPainter &painter, int page);

    // Each writes through a temporary file that replaces path only when complete, so a failed export
    // leaves the old file as it was. False with "path: reason".
    bool ExportPdf(const QString &path, QString *reason);
    bool ExportCsv(const QString &path, QString *reason);
    bool ExportText(const QString &path, QString *reason);
    bool ExportHtml(const QString &path, QString *reason);
    bool ExportOdt(const QString &path, QString *reason);

    // The text of a band's cell as shown (numbers without trailing zeros, letter tests as "Yes").
    QString CellText(const SReportBand &band, const SReportColumn &column, int row) const;

private:
    struct SItem;
    struct SPage;

    void Layout();
    QString HeaderFooterText(const QString &column, int page) const;
    const IReportTable *Table(int index) const;
    std::vector<int> SortedRows(const SReportBand &band) const;
    QString GroupText(const SReportGroup &group, const IReportTable &table, int row) const;
    QString JoinedText(const QVariant &value, int joinTable, const QString &joinId, const QString &joinName) const;
    QString ColumnTitle(const SReportColumn &column) const;
    QString DocumentHtml() const;

    SReportTemplate m_template;
    std::vector<const IReportTable *> m_tables;
    QPageLayout m_pageLayout;
    QFont m_font;
    QFont m_boldFont;
    QFont m_titleFont;
    std::vector<SPage> m_pages;
    bool m_laidOut = false;
    mutable QHash<QString, QHash<QString, QString>> m_joins;
};

// Opens templates; the engine keeps nothing between jobs.
class CPrintEngine
{
public:
    // The job, or null with the reason (missing, unreadable or invalid template).
    static std::unique_ptr<CPrintJob> OpenJob(const QString &path, QString *reason);
};
