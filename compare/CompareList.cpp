/*
 * Turns two paths into a compare list and produces the pair's lines and sections on demand.
 * Building the list only scans the paths and, for two files of equal size, compares their bytes;
 * lines are read when a comparison first asks for them and then stay cached in the file data. The
 * composite marks a finished comparison, so asking again costs nothing until the results are
 * discarded. Sections point into the line list and lines point into the byte buffer, so each must
 * outlive what refers to it. Failures and stops come back as null or false.
 */
#include "compare/CompareList.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

#include "compare/CompareStop.h"
#include "compare/DiffUtil.h"
#include "compare/LineMatching.h"
#include "compare/LineRecord.h"
#include "compare/Logging.h"
#include "compare/StringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 CHUNK = 256 * 1024;

// Gives nothing for a path that does not exist or is neither a file nor a folder. The file name is
// lowered for display and pairing, while the path keeps its case for opening.
std::optional<ScanTree> ScanPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || (!info.isFile() && !info.isDir()))
        return std::nullopt;
    ScanTree scan;
    scan.path = info.absoluteFilePath();
    scan.isFile = info.isFile();
    if (scan.isFile) {
        scan.file.name = info.fileName().toLower();
        scan.file.path = scan.path;
        QFile file(scan.path);
        // A file that exists but cannot be opened still counts as found, with size 0.
        scan.file.size = file.open(QIODevice::ReadOnly) ? info.size() : 0;
    }
    return scan;
}

// Whether both files can be read and hold the same bytes.
bool SameBytes(const QString &leftPath, const QString &rightPath, const CompareOptions &options)
{
    QFile left(leftPath), right(rightPath);
    if (!left.open(QIODevice::ReadOnly) || !right.open(QIODevice::ReadOnly))
        return false;
    auto leftChunk = std::make_unique<char[]>(size_t(CHUNK));
    auto rightChunk = std::make_unique<char[]>(size_t(CHUNK));
    for (;;) {
        PollStop(options);
        const qint64 leftRead = left.read(leftChunk.get(), CHUNK);
        const qint64 rightRead = right.read(rightChunk.get(), CHUNK);
        // A read error on either side, or one file ending before the other, counts as different.
        if (leftRead < 0 || rightRead < 0 || leftRead != rightRead)
            return false;
        // Both counts are equal here, so zero means both files ended together; two empty files are
        // therefore the same.
        if (leftRead == 0)
            return true;
        if (std::memcmp(leftChunk.get(), rightChunk.get(), size_t(leftRead)) != 0)
            return false;
    }
}

QString RelativeName(const ScanFile &file)
{
    return u"./"_s + file.name;
}

// One section from the first line to the last. It holds pointers into lines, which must not grow
// or be freed while the section is in use. An empty file gives an empty list, not null, so its
// comparison still counts as done.
std::unique_ptr<SectionList> WholeFileSection(LineList &lines)
{
    auto list = std::make_unique<SectionList>();
    if (!lines.empty()) {
        Section section;
        section.first = &lines.front();
        section.last = &lines.back();
        section.state = SectionStates::SAME;
        list->push_back(section);
    }
    return list;
}

} // namespace

QString CompareNotFoundMessage(const QString &path)
{
    return FillPrintfFields(LoadResString(IDS_COMPARE_NOT_FOUND), {path});
}

std::unique_ptr<CompareList> BuildCompareList(
    const QString &leftPath, const QString &rightPath, const CompareOptions &options, QString *missing)
{
    auto list = std::make_unique<CompareList>();
    // The left path is checked first, so when both are missing only the left one is reported.
    for (const QString *path : {&leftPath, &rightPath}) {
        std::optional<ScanTree> scan = ScanPath(*path);
        if (!scan) {
            if (missing)
                *missing = *path;
            else
                GetPromptService().MessageBox(
                    CompareNotFoundMessage(*path), PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
            return nullptr;
        }
        (path == &leftPath ? list->left : list->right) = std::move(*scan);
    }
    // With a folder on either side the list is returned with its two scans and no pairs.
    if (list->left.isFile && list->right.isFile) {
        std::unique_ptr<ComparePair> pair = ComparePair_New(&list->left.file, &list->right.file, true, options);
        if (!pair)
            return nullptr;
        list->pairs.push_back(std::move(pair));
    }
    return list;
}

// The pair keeps its own copies of the scan records, so the arguments need not outlive the call.
// Null is returned only when a stop interrupts the byte comparison.
std::unique_ptr<ComparePair> ComparePair_New(
    const ScanFile *left, const ScanFile *right, bool exact, const CompareOptions &options)
{
    auto pair = std::make_unique<ComparePair>();
    if (left)
        pair->left = std::make_unique<FileData>(FileData{*left, nullptr, {}});
    if (right)
        pair->right = std::make_unique<FileData>(FileData{*right, nullptr, {}});

    if (left && right) {
        const QString leftName = RelativeName(*left), rightName = RelativeName(*right);
        // Names differing only in case are shown once, as "./a.txt", others as "./a.txt :
        // ./b.txt". Both names go into one arg call, so a "%2" inside a file name is not taken for
        // a placeholder.
        pair->name =
            leftName.compare(rightName, Qt::CaseInsensitive) != 0 ? u"%1 : %2"_s.arg(leftName, rightName) : rightName;
    } else if (left || right) {
        pair->name = RelativeName(left ? *left : *right);
    }

    // The state rests on size alone and only the result text tells identical from same size: two
    // 10-byte files that differ in one byte are SAME with the "same size" text.
    if (left && right && left->size == right->size) {
        pair->state = PairStates::SAME;
        // Equal sizes say nothing about the content: only equal bytes are identical.
        bool identical = false;
        try {
            identical = exact && SameBytes(left->path, right->path, options);
        } catch (const CCompareStopped &) {
            return nullptr;
        }
        pair->result = LoadResString(identical ? IDS_COMPARE_IDENTICAL : IDS_COMPARE_SAME_SIZE);
    } else if (left && right) {
        pair->state = PairStates::DIFFERENT;
        pair->result = LoadResString(IDS_COMPARE_DIFFERENT_SIZES);
    } else if (left || right) {
        pair->state = left ? PairStates::LEFT_ONLY : PairStates::RIGHT_ONLY;
        pair->result = FillPrintfFields(LoadResString(IDS_COMPARE_ONLY_IN), {(left ? left : right)->path});
    }
    return pair;
}

bool ComparePair_Compare(ComparePair &pair, const CompareOptions &options)
{
    if (pair.composite)
        return true;
    if (pair.left && pair.right)
        return MatchPairLines(pair, options);
    FileData *only = pair.left ? pair.left.get() : pair.right.get();
    // A pair with neither side has no lines and fails here, just as an unreadable file does.
    LineList *lines = only ? FileData_GetLines(*only, options) : nullptr;
    if (!lines)
        return false;
    try {
        (pair.left ? pair.leftSections : pair.rightSections) = WholeFileSection(*lines);
        pair.composite = WholeFileSection(*lines);
    } catch (const std::bad_alloc &) {
        qCWarning(lcCompare) << "out of memory while comparing" << pair.name;
        // Running out of memory on the second list would leave sections without a composite, so
        // both are dropped.
        ComparePair_DiscardResults(pair);
        return false;
    }
    return true;
}

SectionList *ComparePair_GetComposite(ComparePair &pair, const CompareOptions &options)
{
    // The outcome shows in the pointer: null after a failure, and since no composite exists then,
    // the next call tries again.
    ComparePair_Compare(pair, options);
    return pair.composite.get();
}

SectionList *ComparePair_GetLeftSections(ComparePair &pair, const CompareOptions &options)
{
    ComparePair_Compare(pair, options);
    return pair.leftSections.get();
}

SectionList *ComparePair_GetRightSections(ComparePair &pair, const CompareOptions &options)
{
    ComparePair_Compare(pair, options);
    return pair.rightSections.get();
}

void ComparePair_DiscardResults(ComparePair &pair)
{
    // The composite has to go as well, or the next comparison would take the pair as done.
    pair.composite.reset();
    pair.leftSections.reset();
    pair.rightSections.reset();
    if (pair.left)
        FileData_ResetLines(*pair.left);
    if (pair.right)
        FileData_ResetLines(*pair.right);
}

LineList *FileData_GetLines(FileData &data, const CompareOptions &options)
{
    // An empty file has an empty list here, not null, so it is not read again either.
    if (data.lines)
        return data.lines.get();
    CLineReader reader(data.file.path);
    if (!reader.IsOpen())
        return nullptr;
    try {
        auto lines = std::make_unique<LineList>();
        BigVector<char> bytes;
        // Reserving the file's size up front avoids copying the bytes as the buffer grows. It is
        // only an estimate; a file that has grown since still fits, because insert can reallocate.
        bytes.reserve(size_t(std::max<qint64>(QFileInfo(data.file.path).size(), 0)));
        // Room for lines of 16 bytes on average: pages not used are never touched.
        lines->reserve(bytes.capacity() / 16 + 16);
        qint64 length = 0;
        while (const char *text = reader.Next(&length)) {
            PollStop(options);
            LineRecord line;
            line.length = length;
            // Counted before the line is added, so numbers start at 1.
            line.number = qint64(lines->size()) + 1;
            if (utils_isblank(text, length))
                line.flags |= LineFlags::BLANK;
            bytes.insert(bytes.end(), text, text + length);
            lines->push_back(line);
        }
        // Next returns null both at the end and on an error; only this check keeps a partial read
        // from passing as the whole file.
        if (reader.Failed()) {
            qCWarning(lcCompare) << "read error in" << data.file.path;
            return nullptr;
        }
        // The texts lie one after another; their places are known once the bytes no longer move.
        data.bytes = std::move(bytes);
        const char *text = data.bytes.data();
        // Lines of lengths 3, 5 and 2 get their texts at offsets 0, 3 and 8. The texts have no
        // terminator between them, so length must always be used.
        for (LineRecord &line : *lines) {
            line.text = text;
            text += line.length;
        }
        if (!lines->empty())
            lines->back().flags |= LineFlags::LAST_IN_FILE;
        // Stored last, so a read that stops or fails leaves no cached lines and a later call
        // starts over.
        data.lines = std::move(lines);
    } catch (const CCompareStopped &) {
        return nullptr;
    } catch (const std::bad_alloc &) {
        qCWarning(lcCompare) << "out of memory while reading" << data.file.path;
        return nullptr;
    } catch (const std::length_error &) {
        qCWarning(lcCompare) << "too large to read into memory:" << data.file.path;
        return nullptr;
    }
    return data.lines.get();
}

void FileData_ResetLines(FileData &data)
{
    if (data.lines) {
        for (LineRecord &line : *data.lines)
            ResetLineLink(line);
    }
}
