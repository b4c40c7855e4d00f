#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

// The printer a report is laid out for and printed on, and the page margins the application keeps.
// A printer set-up is compared whole: two equal set-ups print alike.
struct CPrinterSetup
{
    QString name;
    int orientation = 1; // 1 portrait, 2 landscape
    int paperSize = 1; // the Windows paper code the templates are chosen by (1 letter, 5 legal, 9 A4)
    int copies = 1;
    bool collate = false;
    int paperSource = 0; // the tray by its Windows bin code; 0 lets the printer choose
    QString outputFile{}; // the PDF printer's file; empty for a printer of the print system

    bool operator==(const CPrinterSetup &other) const = default;
};

// The printer that writes a PDF file: offered by every system, and the default printer of a system
// that has none of its own.
inline constexpr char16_t PDF_PRINTER_NAME[] = u"Print to File (PDF)";
inline bool IsPdfPrinter(const CPrinterSetup &setup)
{
    return setup.name == QStringView(PDF_PRINTER_NAME);
}

// The folder a report printed or exported to a file goes to unless the user chooses another: the
// user's documents folder, else the folder of the analysis file, else the home folder; a folder that
// does not exist or that the user cannot write to is passed over.
QString DefaultOutputFolder(const QString &analysisPath);
// The name, without extension, of a file a report is printed or exported to: the report's name without
// "/".
QString ReportFileBaseName(const QString &reportName);
// The name of the PDF file a report is printed to: that name and ".pdf".
QString PrintFileName(const QString &reportName);
// The file a report printed to a PDF file goes to unless the user chooses another: its file name in the
// folder of the last file printed while that folder can be written to, else in the default output
// folder.
QString DefaultPrintFile(const QString &reportName, const QString &lastFile, const QString &analysisPath);

// The printers of the system. The platform layer answers from the print system; tests install their
// own. The stand-in knows no printer.
class IPrinterProvider
{
public:
    virtual ~IPrinterProvider() = default;
    // The system's default printer, none when there is none.
    virtual std::optional<CPrinterSetup> GetDefaultPrinter() = 0;
    // Whether a printer of that name is still installed.
    virtual bool PrinterExists(const QString &name) = 0;
};

IPrinterProvider &GetPrinterProvider();
// Installs provider (not owned; nullptr restores the stand-in) and returns the one it replaces.
IPrinterProvider *InstallPrinterProvider(IPrinterProvider *provider);

// The application's printer and page margins (thousandths of an inch: left, top, right, bottom).
class CPrinterState
{
public:
    std::optional<CPrinterSetup> printer;
    std::array<int, 4> margins{750, 500, 750, 500};
};

CPrinterState &GetPrinterState();
// Installs state (not owned; nullptr restores the program's own) and returns the one it replaces.
CPrinterState *InstallPrinterState(CPrinterState *state);
