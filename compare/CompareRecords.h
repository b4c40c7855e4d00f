#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <stop_token>
#include <vector>

#include "compare/BigBuffer.h"

// The records of a comparison of two files: the compare list with its scanned paths and its file pair,
// each side's lines, and the sections that the line matching groups them into. Every record is owned
// by the one above it and freed with it.

namespace LineFlags {
constexpr quint32 HASH_VALID = 0x2; // the hash follows the ignore-blanks option it was computed under
constexpr quint32 LAST_IN_FILE = 0x4; // no line follows this one
constexpr quint32 BLANK = 0x8; // nothing but white space
} // namespace LineFlags

// One line of a file. The lines of a file are consecutive in one array, numbered from 1.
struct LineRecord
{
    const char *text = nullptr; // the line's bytes, without its line break
    qint64 length = 0;
    LineRecord *link = nullptr; // the matching line of the other file
    qint64 number = 0;
    quint32 hash = 0;
    quint32 flags = 0;
};

using LineList = BigVector<LineRecord>;

// The line after or before line in its file, nullptr at the ends.
inline LineRecord *NextLine(LineRecord *line)
{
    return line && !(line->flags & LineFlags::LAST_IN_FILE) ? line + 1 : nullptr;
}
inline LineRecord *PrevLine(LineRecord *line)
{
    return line && line->number > 1 ? line - 1 : nullptr;
}

// Section states.
namespace SectionStates {
constexpr int SAME = 1;
constexpr int LEFT_ONLY = 7;
constexpr int RIGHT_ONLY = 8;
constexpr int MOVED_LEFT = 9; // a moved block at its place in the left file
constexpr int MOVED_RIGHT = 10; // a moved block at its place in the right file
constexpr int EMITTED = 99; // taken into the composite while it is built
} // namespace SectionStates

// A run of consecutive lines of one file or, in the composite, the lines shown for one block.
struct Section
{
    LineRecord *first = nullptr;
    LineRecord *last = nullptr;
    Section *partner = nullptr; // the matched section of the other file
    Section *correspondent = nullptr; // the unmatched section of the other file in the same gap
    int state = 0;
    qint64 leftNumber = 1; // composite: first left line of the block, 0 for none
    qint64 rightNumber = 1; // composite: first right line of the block, 0 for none

    qint64 Length() const { return last->number - first->number + 1; }
};
using SectionList = BigVector<Section>;

// A file as the scan found it: its name in lower case, its path, and its size (0 when it cannot be
// opened).
struct ScanFile
{
    QString name;
    QString path;
    qint64 size = 0;
};

// One scanned path: a file, or a folder (whose files are not paired).
struct ScanTree
{
    QString path; // absolute
    bool isFile = false;
    ScanFile file;
};

// The lines of one side of a pair, read on first use.
struct FileData
{
    ScanFile file;
    std::unique_ptr<LineList> lines; // none until read, or when the file cannot be read
    BigVector<char> bytes; // the texts of the lines, one after another
};

// Pair states.
namespace PairStates {
constexpr int SAME = 1;
constexpr int DIFFERENT = 4;
constexpr int LEFT_ONLY = 5;
constexpr int RIGHT_ONLY = 6;
} // namespace PairStates

struct ComparePair
{
    std::unique_ptr<FileData> left;
    std::unique_ptr<FileData> right;
    // Made together on first request; none until then, and after a failed or stopped comparison.
    std::unique_ptr<SectionList> composite;
    std::unique_ptr<SectionList> leftSections;
    std::unique_ptr<SectionList> rightSections;
    int state = 0;
    QString name;
    QString result;
};

struct CompareList
{
    ScanTree left;
    ScanTree right;
    std::vector<std::unique_ptr<ComparePair>> pairs;
};

// What every step of a comparison follows: whether spaces and tabs are ignored, and the request to
// stop, which another thread may make at any time.
struct CompareOptions
{
    bool ignoreBlanks = true;
    std::stop_token stop;
};
