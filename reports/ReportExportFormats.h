#pragma once

#include <QString>
#include <QStringList>

#include "reports/ReportEngine.h"

// The export formats in the order the file dialog lists them, with their type filters.
QStringList ReportExportFilters();

// The format and file of an export: a name typed with the extension of a format is written in that
// format, whatever type is selected; any other name is written in the selected type (filterIndex in
// ReportExportFilters, the first when out of range) and gets its extension.
SReportExportChoice ReportExportChoiceFor(const QString &path, qsizetype filterIndex);
