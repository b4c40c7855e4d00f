#pragma once

#include "reports/ReportEngine.h"

class QWidget;
struct CPrinterSetup;

// Asks where and how many times to print: the print dialog on the system's printers, with the PDF
// printer that writes a file. Tests install their own.
class IReportPrinterDialog
{
public:
    virtual ~IReportPrinterDialog() = default;
    // Starts from setup and writes the choice back into it; false when the user cancelled.
    virtual bool Choose(QWidget *parent, CPrinterSetup &setup) = 0;
};

IReportPrinterDialog &GetReportPrinterDialog();
// Installs dialog (not owned; nullptr restores the print dialog) and returns the one it replaces.
IReportPrinterDialog *InstallReportPrinterDialog(IReportPrinterDialog *dialog);

// Asks the export format and file (the file dialog's type filter), starting in folder with baseName
// offered as the file's name (the type chosen gives its extension); tests install their own.
IReportExportChooser &GetReportExportChooser(QWidget *parent, const QString &folder, const QString &baseName);
IReportExportChooser *InstallReportExportChooser(IReportExportChooser *chooser);
