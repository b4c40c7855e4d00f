#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CReportDataObject;
class QPainter;
struct CPrinterSetup;

// What a report job asks of the report engine, which opens a template, takes the job's tables by
// position, lays pages out and prints or exports them. The engine lives in a platform layer and is
// installed at start-up; until then the stand-in opens no template.

enum class ReportExportFormat
{
    Pdf,
    Html,
    Odt,
    Text,
    Csv
};

// Told before each page of a print or PDF export (each row of a text export) is output: its number
// from 1 and the count, and of each page laid out before, with a count of 0; false stops the output,
// which then leaves no file half-written.
using ReportOutputProgress = std::function<bool(int done, int total)>;

struct SReportExportChoice
{
    ReportExportFormat format = ReportExportFormat::Pdf;
    QString path;
};

// Asks the user for an export format and destination; none when the user cancelled.
class IReportExportChooser
{
public:
    virtual ~IReportExportChooser() = default;
    virtual std::optional<SReportExportChoice> ChooseExport() = 0;
};

// One template opened in the engine with the tables bound to it.
class IReportPrintJob
{
public:
    virtual ~IReportPrintJob() = default;
    // Binds the table to the template's table at index; false when the template has no such table or
    // uses a column the table lacks.
    virtual bool BindTable(int index, const CReportDataObject &table) = 0;
    // False when the template reads a table position nothing was bound to.
    virtual bool CheckBindings() = 0;
    virtual void SelectPrinter(const CPrinterSetup &setup) = 0;
    // Page margins in twips.
    virtual void SetMargins(int left, int right, int top, int bottom) = 0;
    // The laid-out pages, and one of them (0-based) painted on a painter of the page's proportions,
    // for a preview.
    virtual int GetPageCount() = 0;
    // The size of the laid-out pages in points, turned as they print; empty when the engine cannot
    // say.
    virtual QSizeF GetPageSize() const { return {}; }
    // The part of the page within the margins, in points from its top left; empty when the engine
    // cannot say.
    virtual QRectF GetPrintableArea() const { return {}; }
    virtual void PaintPage(QPainter &painter, int page) = 0;
    // Called with every text of the pages painted from then on: its page (0-based), the box it belongs
    // in (a cell, a heading, a header section), where its lines were drawn (points), the text, and
    // whether it is a text of a row (not a title, caption, heading or header section). An empty
    // function stops it.
    using DrawnTextLog =
        std::function<void(int page, const QRectF &box, const QRectF &drawn, const QString &text, bool row)>;
    virtual void SetDrawnTextLog(DrawnTextLog log) { Q_UNUSED(log); }
    // Both false when they fail or are stopped by progress (an empty function never stops them).
    virtual bool Print(int copies, bool collate, const ReportOutputProgress &progress) = 0;
    virtual bool Export(const SReportExportChoice &choice, const ReportOutputProgress &progress) = 0;
    // Why the last print or export failed (path and reason).
    virtual QString GetErrorText() const = 0;
};

class IReportPrintEngine
{
public:
    virtual ~IReportPrintEngine() = default;
    // Opens the template; null (with the reason) when it is missing, unreadable or invalid.
    virtual std::unique_ptr<IReportPrintJob> OpenJob(const QString &templatePath, QString *reason) = 0;
};

IReportPrintEngine &GetReportPrintEngine();
// Installs engine (not owned; nullptr restores the stand-in) and returns the one it replaces.
IReportPrintEngine *InstallReportPrintEngine(IReportPrintEngine *engine);
