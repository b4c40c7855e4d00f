#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>

// A text buffer with an explicit capacity, and the path operations of the library, update, zip and
// installer code.
//
// Units, bytes and characters. The buffer holds UTF-16 code units and the text ends at the first zero
// unit, so paths of this system (any file name Linux allows) are held without loss. Lengths and
// capacities count the bytes the text takes in the stored ANSI code page (base/Codec.h): one per
// character of a single-byte code page, two for a double-byte character of 932, 936, 949 or 950, one
// "?" for a character the code page lacks. They are the byte counts the stored formats were sized in.
// Positions taken or returned count characters: a double-byte character is one unit and one
// position, so a cut, a search or a path operation never splits it and its second byte, which may
// have the code of "\", is never taken for a separator, a dot or a searched character. A character
// outside the Basic Multilingual Plane (a surrogate pair) is one position too and is never cut in
// half. GetAt and CharAt take unit indexes.
//
// Capacity. The text and its terminating zero always fit the buffer, and a new buffer is all zeros.
// Format and AppendPath, which write into a buffer the caller sized, grow the buffer when the result
// does not fit instead of writing past it; LoadString cuts the text to the capacity. Without a buffer
// (capacity 0) every operation does nothing and answers 0, false or an empty result, except the
// assignments and Append, which allocate.
//
// Paths. Paths inside the program are POSIX; stored data carries Windows paths. The path operations
// take a style:
//  - PathStyle::Posix (default): "/" is the only separator ("\" is an ordinary file-name character).
//    The leading run of separators is the root "/": trimming separators and removing the last
//    component keep it, so "/a" loses its last component to "/".
//  - PathStyle::Windows: "\" and "/" both separate, as Windows itself accepts; AppendPath adds "\".
//    No root is kept: "C:\a" loses its last component to "C:", "\a" to "".
class CDbcsString
{
public:
    enum class PathStyle
    {
        Posix,
        Windows
    };

    static constexpr int DEFAULT_CAPACITY = 265;
    static constexpr int MAX_FORMATTED_LENGTH = 1024;

    CDbcsString();
    explicit CDbcsString(int capacity);
    CDbcsString(const CDbcsString &other);
    CDbcsString(CDbcsString &&other) noexcept;
    ~CDbcsString();

    CDbcsString &operator=(const CDbcsString &other);
    CDbcsString &operator=(CDbcsString &&other) noexcept;

    // Copies text, first reallocating to its length + 1 when it does not fit with its terminator.
    CDbcsString &operator=(QStringView text);
    // No text: empties the text and keeps the capacity.
    CDbcsString &operator=(std::nullptr_t);

    // Copies other's text, first taking its capacity when that is larger; empties the text when other
    // has no buffer.
    void Assign(const CDbcsString &other);
    // Appends text, reallocating to the joined length + 1 (text kept) when it does not fit.
    void Append(QStringView text);
    // printf-style formatting ("%s" takes UTF-8); the output is cut to MAX_FORMATTED_LENGTH units and
    // the buffer grows when it does not hold it. Nothing without a buffer.
    void Format(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    // The string-table text of id, cut to the capacity; returns its length.
    int LoadString(unsigned id);

    // Bytes in the ANSI code page before the terminator.
    int GetLength() const;
    int GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return GetLength() == 0; }
    QChar *GetBuffer() { return m_buffer.get(); }
    const QChar *GetBuffer() const { return m_buffer.get(); }
    QString GetText() const;

    // The unit at unitIndex, or 0 at or beyond the buffer's end.
    QChar GetAt(int unitIndex) const;
    // Pointer to the unit at unitIndex, or to the last unit of the buffer at or beyond its end.
    QChar *CharAt(int unitIndex);

    // New strings with this string's capacity.
    CDbcsString Left(int count) const;
    CDbcsString Right(int count) const;
    // Empty when position is not below the length.
    CDbcsString Mid(int position, int count) const;

    // Positions of the first occurrence; -1 when absent (Find: also for an empty text or one longer
    // than this text). FindChar never matches half of a surrogate pair.
    int Find(QStringView text, bool caseSensitive) const;
    int FindChar(QChar c) const;
    int FindLastChar(QChar c) const;

    void TrimTrailingSeparators(PathStyle style = PathStyle::Posix);
    // Removes trailing blanks, tabs, carriage returns and line feeds.
    void TrimRightWhitespace();
    // Keeps what follows the last separator; unchanged without one or when it is the last character.
    void KeepFileName(PathStyle style = PathStyle::Posix);
    // Removes the last component with the run of separators before it (all of the text when no
    // separator precedes it). False only without a buffer.
    bool RemoveLastComponent(PathStyle style = PathStyle::Posix);
    // Cuts the file name at its last "."; a name starting with its only "." (".profile") keeps it, a
    // name that is just "." is cut. A "." in a folder name is never cut. Returns whether it cut.
    bool RemoveExtension(PathStyle style = PathStyle::Posix);
    // Adds a separator unless the text is empty or ends with one, then component.
    void AppendPath(QStringView component, PathStyle style = PathStyle::Posix);
    // Whether the file name's text after its last "." (all of it without one) begins with extension,
    // ignoring case and a leading "." of extension. A prefix match on purpose: "a.qlxbak" has "qlx".
    bool HasExtension(QStringView extension, PathStyle style = PathStyle::Posix) const;

private:
    static std::unique_ptr<QChar[]> NewBuffer(qsizetype capacity);
    QStringView View() const;
    void Store(QStringView text);
    void Truncate(int unitLength);
    int UnitLength() const;

    // Bytes in the code page, terminator included; the buffer holds m_units units, at least as many.
    int m_capacity = 0;
    int m_units = 0;
    std::unique_ptr<QChar[]> m_buffer;
};
