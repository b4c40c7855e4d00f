#pragma once

#include <QString>

class QPagedPaintDevice;
class CCompareTableModel;

// The footer text of a page: "#" in pattern becomes the page number, "$" the page count.
QString FormatPageFooter(const QString &pattern, int page, int pageCount);

// Prints every row of the table, tag and text in the row's colours with a fixed-pitch font, as many
// rows to a page as fit between the header (header text) and the footer (footerPattern, see
// FormatPageFooter). Returns the number of pages printed; 0 when the device could not be painted on.
int PrintCompareTable(
    QPagedPaintDevice &device, const CCompareTableModel &model, const QString &header, const QString &footerPattern);
