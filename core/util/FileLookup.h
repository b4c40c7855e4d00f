#pragma once

#include <QString>

// Library files and resources were named on a file system that ignores case; stored names and real
// names may differ in case. These find the real entry.

// The path of the entry in folder whose name equals name ignoring case (an exact match preferred);
// empty when there is none.
QString FindFileIgnoringCase(const QString &folder, const QString &name);

// A relative path ("Reports/Cover.RPT", backslashes allowed) resolved component by component under
// folder ignoring case; empty when a component is missing.
QString FindPathIgnoringCase(const QString &folder, const QString &relativePath);
