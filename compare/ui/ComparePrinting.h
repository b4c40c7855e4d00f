#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class CCompareTableModel;

// The footer text of a page: "#" in pattern becomes the page number, "$" the page count.
QString FormatPageFooter(const QString &pattern, int page, int pageCount);

// Told before each page is printed: its number from 1 and the count; false stops the printing.
using ComparePrintProgress = std::function<bool(int page, int pageCount)>;

// Prints every row of the table with painter, begun on device: tag and text in the row's colours
// with a fixed-pitch font, a text longer than the page's width wrapped onto the lines under it, as
// many lines to a page as fit between the header (header text) and the footer (footerPattern, see
// FormatPageFooter). Returns the number of pages printed; 0 when progress stopped the printing.
int PrintCompareTable(QPainter &painter,
    QPagedPaintDevice &device,
    const CCompareTableModel &model,
    const QString &header,
    const QString &footerPattern,
    const ComparePrintProgress &progress = {});

// Asks where to print (the print dialog); false when the user cancelled. Tests install their own.
using ComparePrinterChooser = std::function<bool(QWidget *parent, QPrinter &printer)>;
bool ChooseComparePrinter(QWidget *parent, QPrinter &printer);
// Installs chooser (empty restores the print dialog) and returns the one it replaces.
ComparePrinterChooser InstallComparePrinterChooser(ComparePrinterChooser chooser);
