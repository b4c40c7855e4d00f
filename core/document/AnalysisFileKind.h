#pragma once

#include <QString>

// What a file named as an analysis holds, told from its first bytes before anything is read or asked.
enum class AnalysisFileKind
{
    Compound, // a compound file (damaged or not: its reader says)
    FlatArchive, // an old flat analysis: the bare archive, starting with its root
    NotAnAnalysis, // neither: text, an empty file, another program's file
    Unreadable, // it cannot be read at all, or is not a regular file
};

// The kind of the file at path; for NotAnAnalysis and Unreadable, error names the reason.
AnalysisFileKind GetAnalysisFileKind(const QString &path, QString *error);
