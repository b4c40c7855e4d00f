#pragma once

#include <memory>

#include "compare/CompareRecords.h"

// Building the compare list of two paths, its file pair and the lines of each side.

// Scans both paths and pairs them when both name files. A path that is neither a file nor a folder
// gives none and shows "Couldn't find %s", or, with missing given, is put there for the caller to show
// (a comparison on another thread leaves its messages to the user-interface thread). A stop requested
// meanwhile gives none without a message.
std::unique_ptr<CompareList> BuildCompareList(const QString &leftPath,
    const QString &rightPath,
    const CompareOptions &options = {},
    QString *missing = nullptr);

// The text of "Couldn't find %s" for path.
QString CompareNotFoundMessage(const QString &path);

// A pair of the given sides (either may be missing). With exact, two files of equal size are read and
// are "identical" only when their bytes are; else "same size".
std::unique_ptr<ComparePair> ComparePair_New(
    const ScanFile *left, const ScanFile *right, bool exact, const CompareOptions &options = {});

// Runs the comparison when the composite does not exist yet; true when it exists afterwards. A file
// that cannot be read, a stop and a lack of memory leave the pair without results.
bool ComparePair_Compare(ComparePair &pair, const CompareOptions &options);
SectionList *ComparePair_GetComposite(ComparePair &pair, const CompareOptions &options);
SectionList *ComparePair_GetLeftSections(ComparePair &pair, const CompareOptions &options);
SectionList *ComparePair_GetRightSections(ComparePair &pair, const CompareOptions &options);

// Frees the composite and both section lists; keeps the lines, with their links and hashes reset, so
// that a comparison under another ignore-blanks option reads nothing again.
void ComparePair_DiscardResults(ComparePair &pair);

// The lines, read on first use; nullptr when the file cannot be read, memory runs out or a stop was
// requested while reading (nothing of a partial read is kept).
LineList *FileData_GetLines(FileData &data, const CompareOptions &options);
// Resets the link and hash of every line.
void FileData_ResetLines(FileData &data);
