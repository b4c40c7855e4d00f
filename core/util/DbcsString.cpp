/*
 * Keeps text in a UTF-16 buffer that grows on demand, and edits, searches and cuts it by whole
 * characters. Reads go through View, which spans the units before the first zero. Store, Append
 * and Truncate change the text; they keep the terminator inside the buffer and m_capacity, m_units
 * and m_buffer in step. The helpers at the top turn character positions into units, while the path
 * operations find a unit directly and cut there. A View taken earlier dangles once Store or Append
 * reallocates, so take a new one after an edit.
 */
#include "core/util/DbcsString.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "base/Codec.h"
#include "base/Exceptions.h"
#include "core/services/StringTable.h"

namespace {

using PathStyle = CDbcsString::PathStyle;

// The unit after the character that starts at unit i.
qsizetype NextUnit(QStringView text, qsizetype i)
{
    // An unpaired surrogate counts as a character of its own, so a walk moves on even over
    // malformed text.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return i + 2;
    return i + 1;
}

// The unit where the character before unit i starts.
qsizetype PreviousUnit(QStringView text, qsizetype i)
{
    // Needs i above 0; UnitOfLastCharacters checks that before each call.
    if (i >= 2 && text[i - 1].isLowSurrogate() && text[i - 2].isHighSurrogate())
        return i - 2;
    return i - 1;
}

// The unit where the character at position starts; the text's size when it has fewer characters.
qsizetype UnitOfPosition(QStringView text, qsizetype position)
{
    // A zero or negative position skips the loop and gives 0, so Left(-1) yields an empty text.
    qsizetype i = 0;
    for (; position > 0 && i < text.size(); --position)
        i = NextUnit(text, i);
    return i;
}

// The unit where the last count characters start.
qsizetype UnitOfLastCharacters(QStringView text, qsizetype count)
{
    qsizetype i = text.size();
    for (; count > 0 && i > 0; --count)
        i = PreviousUnit(text, i);
    return i;
}

// The longest prefix of at most maxUnits units that does not end inside a character.
qsizetype CutUnits(QStringView text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits)
        return text.size();
    // text[maxUnits] exists here because the text is longer than maxUnits. With a limit of 4 and a
    // pair in units 3 and 4, the cut moves back to 3 and drops the whole pair.
    if (maxUnits > 0 && text[maxUnits - 1].isHighSurrogate() && text[maxUnits].isLowSurrogate())
        return maxUnits - 1;
    return std::max<qsizetype>(maxUnits, 0);
}

bool IsSeparator(QChar c, PathStyle style)
{
    return c == u'/' || (style == PathStyle::Windows && c == u'\\');
}

// The last separator's unit, or -1. Units of a surrogate pair are never separators, so a unit scan
// is already character-safe.
qsizetype LastSeparator(QStringView text, PathStyle style)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (IsSeparator(text[i], style))
            return i;
    }
    return -1;
}

} // namespace

CDbcsString::CDbcsString()
    : CDbcsString(DEFAULT_CAPACITY)
{
}

// A negative capacity counts as 0. Members are initialised in declaration order, so m_units and
// m_buffer rely on m_capacity being clamped already; keep that order in the class.
CDbcsString::CDbcsString(int capacity)
    : m_capacity(std::max(capacity, 0))
    , m_units(m_capacity)
    , m_buffer(m_capacity > 0 ? NewBuffer(m_capacity) : nullptr)
{
}

// Store is skipped when other has no buffer, because it would allocate one and the copy's capacity
// would no longer be 0.
CDbcsString::CDbcsString(const CDbcsString &other)
    : CDbcsString(other.m_capacity)
{
    if (m_capacity > 0)
        Store(other.View());
}

// Leaves other with capacity 0 and no buffer, which reads as an empty text; assigning text to it
// later allocates again.
CDbcsString::CDbcsString(CDbcsString &&other) noexcept
    : m_capacity(std::exchange(other.m_capacity, 0))
    , m_units(std::exchange(other.m_units, 0))
    , m_buffer(std::move(other.m_buffer))
{
}

CDbcsString::~CDbcsString() = default;

CDbcsString &CDbcsString::operator=(const CDbcsString &other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

CDbcsString &CDbcsString::operator=(CDbcsString &&other) noexcept
{
    m_capacity = std::exchange(other.m_capacity, 0);
    m_units = std::exchange(other.m_units, 0);
    m_buffer = std::move(other.m_buffer);
    return *this;
}

CDbcsString &CDbcsString::operator=(QStringView text)
{
    Store(text);
    return *this;
}

CDbcsString &CDbcsString::operator=(std::nullptr_t)
{
    Truncate(0);
    return *this;
}

void CDbcsString::Assign(const CDbcsString &other)
{
    if (this == &other)
        return;
    // NewBuffer runs before any member changes, so this string keeps its text when it throws. The
    // old text is not carried over, since the code below replaces it.
    if (other.m_capacity > m_capacity) {
        m_buffer = NewBuffer(std::max(other.m_capacity, other.m_units));
        m_capacity = other.m_capacity;
        m_units = std::max(other.m_capacity, other.m_units);
    }
    if (other.m_capacity == 0)
        Truncate(0);
    else
        Store(other.View());
}

void CDbcsString::Append(QStringView text)
{
    const int length = UnitLength();
    const qsizetype joined = length + text.size();
    const qsizetype joinedBytes = GetLength() + AnsiByteLength(text);
    // Bytes and units are checked separately because either can be larger: a double-byte character
    // takes two bytes in one unit, a surrogate pair counted as "?" takes one byte in two units.
    // With capacity 265, adding 10 bytes to 260 needs 271 with the terminator, so the capacity
    // becomes 271.
    if (joinedBytes + 1 > m_capacity || joined + 1 > m_units) {
        // Copy both parts before the old buffer goes: text may be a view of it.
        const qsizetype capacity = std::max<qsizetype>(m_capacity, joinedBytes + 1);
        const qsizetype units = std::max(capacity, joined + 1);
        std::unique_ptr<QChar[]> fresh = NewBuffer(units);
        std::copy_n(m_buffer.get(), length, fresh.get());
        std::copy_n(text.data(), text.size(), fresh.get() + length);
        m_buffer = std::move(fresh);
        // units is at least capacity and NewBuffer refuses more than an int holds, so neither cast
        // loses anything.
        m_capacity = int(capacity);
        m_units = int(units);
        return;
    }
    std::memmove(static_cast<void *>(m_buffer.get() + length), text.data(), text.size() * sizeof(QChar));
    m_buffer[joined] = QChar(); // what follows the old text need not be zero after writes through GetBuffer
}

void CDbcsString::Format(const char *format, ...)
{
    if (m_capacity == 0)
        return;
    va_list args;
    va_start(args, format);
    const QString text = QString::vasprintf(format, args);
    va_end(args);
    Store(QStringView(text).left(CutUnits(text, MAX_FORMATTED_LENGTH)));
}

int CDbcsString::LoadString(unsigned id)
{
    if (m_capacity == 0)
        return 0;
    const QString text = LoadResString(id);
    // One byte of the capacity is held back for the terminating zero.
    Store(QStringView(text).left(AnsiUnitsWithin(text, m_capacity - 1)));
    return GetLength();
}

int CDbcsString::GetLength() const
{
    return int(AnsiByteLength(View()));
}

int CDbcsString::UnitLength() const
{
    if (!m_buffer)
        return 0;
    // Bounded by the buffer: a caller writing through GetBuffer may have overwritten the terminator.
    return int(std::find(m_buffer.get(), m_buffer.get() + m_units, QChar()) - m_buffer.get());
}

QString CDbcsString::GetText() const
{
    return View().toString();
}

QChar CDbcsString::GetAt(int unitIndex) const
{
    // The limit is the buffer, not the text, so units after the terminator can be read too.
    // Without a buffer m_units is 0 and every index is refused here, which is why m_buffer needs
    // no check of its own.
    if (unitIndex < 0 || unitIndex >= m_units)
        return {};
    return m_buffer[unitIndex];
}

QChar *CDbcsString::CharAt(int unitIndex)
{
    if (!m_buffer)
        return nullptr;
    // A negative index gives the first unit. A buffer has at least one unit, so the upper bound is
    // not below the lower one, as clamp requires.
    return m_buffer.get() + std::clamp(unitIndex, 0, m_units - 1);
}

CDbcsString CDbcsString::Left(int count) const
{
    CDbcsString result(m_capacity);
    if (m_capacity > 0)
        result.Store(View().left(UnitOfPosition(View(), count)));
    return result;
}

CDbcsString CDbcsString::Right(int count) const
{
    CDbcsString result(m_capacity);
    if (m_capacity > 0 && count > 0)
        result.Store(View().mid(UnitOfLastCharacters(View(), count)));
    return result;
}

CDbcsString CDbcsString::Mid(int position, int count) const
{
    CDbcsString result(m_capacity);
    const QStringView text = View();
    // position counts characters but size() counts units, so this check can let a position past
    // the end through. For a single surrogate pair, position 1 is below size 2; UnitOfPosition
    // then returns 2, and the tail and result are empty.
    if (position < 0 || position >= text.size() || count <= 0)
        return result;
    const QStringView tail = text.mid(UnitOfPosition(text, position));
    result.Store(tail.left(UnitOfPosition(tail, count)));
    return result;
}

int CDbcsString::Find(QStringView text, bool caseSensitive) const
{
    const QStringView self = View();
    if (text.isEmpty() || text.size() > self.size())
        return -1;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int position = 0;
    // i steps over whole characters while position counts them, so a match cannot start on the
    // second half of a pair. In a pair followed by "a", the "a" is found at unit 2 and reported as
    // position 1.
    for (qsizetype i = 0; i + text.size() <= self.size(); i = NextUnit(self, i), ++position) {
        const qsizetype end = i + text.size();
        const bool endsInsideCharacter =
            end < self.size() && self[end].isLowSurrogate() && self[end - 1].isHighSurrogate();
        if (!endsInsideCharacter && self.sliced(i, text.size()).compare(text, cs) == 0)
            return position;
    }
    return -1;
}

int CDbcsString::FindChar(QChar c) const
{
    const QStringView self = View();
    int found = -1;
    int position = 0;
    for (qsizetype i = 0; i < self.size() && found < 0; ++position) {
        const qsizetype next = NextUnit(self, i);
        // next is i + 2 for a surrogate pair, so this test keeps c from matching either half.
        if (next == i + 1 && self[i] == c)
            found = position;
        i = next;
    }
    return found;
}

int CDbcsString::FindLastChar(QChar c) const
{
    const QStringView self = View();
    int found = -1;
    int position = 0;
    // Scans from the front although the last match is wanted: positions count characters from the
    // start, and a later match overwrites found.
    for (qsizetype i = 0; i < self.size(); ++position) {
        const qsizetype next = NextUnit(self, i);
        if (next == i + 1 && self[i] == c)
            found = position;
        i = next;
    }
    return found;
}

void CDbcsString::TrimTrailingSeparators(PathStyle style)
{
    const QStringView self = View();
    qsizetype length = self.size();
    while (length > 0 && IsSeparator(self[length - 1], style))
        --length;
    // Length 0 here means the text was all separators, so "///" becomes "/" instead of an empty
    // path.
    if (length == 0 && !self.isEmpty() && style == PathStyle::Posix)
        length = 1; // the root
    Truncate(int(length));
}

void CDbcsString::TrimRightWhitespace()
{
    const QStringView self = View();
    qsizetype length = self.size();
    while (length > 0
        && (self[length - 1] == u' ' || self[length - 1] == u'\t' || self[length - 1] == u'\r'
            || self[length - 1] == u'\n'))
        --length;
    Truncate(int(length));
}

void CDbcsString::KeepFileName(PathStyle style)
{
    const QStringView self = View();
    const qsizetype separator = LastSeparator(self, style);
    if (separator < 0 || separator == self.size() - 1)
        return;
    // The stored text is a piece of this same buffer, which Store allows for.
    Store(self.mid(separator + 1));
}

bool CDbcsString::RemoveLastComponent(PathStyle style)
{
    if (!m_buffer)
        return false;
    const QStringView self = View();
    qsizetype cut = LastSeparator(self, style);
    if (cut < 0) {
        Truncate(0);
        return true;
    }
    // The whole run of separators goes: in "a//b" the last one is at 2, cut moves to 1 and "a"
    // remains. In "/a" cut is 0, and the Posix rule below raises it to 1.
    while (cut > 0 && IsSeparator(self[cut - 1], style))
        --cut;
    if (cut == 0 && style == PathStyle::Posix)
        cut = 1; // the root
    Truncate(int(cut));
    return true;
}

bool CDbcsString::RemoveExtension(PathStyle style)
{
    // Only the file name is searched: cutting at the last "." anywhere would turn "my.dir/readme"
    // into "my".
    const QStringView self = View();
    const qsizetype nameStart = LastSeparator(self, style) + 1;
    // Searches the whole text and then rejects a dot before the name: in "my.dir/readme" dot is 2
    // and nameStart is 7. A missing dot is -1 and fails the same test.
    const qsizetype dot = self.lastIndexOf(u'.');
    if (dot < nameStart)
        return false;
    if (dot == nameStart && self.size() - nameStart > 1)
        return false;
    Truncate(int(dot));
    return true;
}

void CDbcsString::AppendPath(QStringView component, PathStyle style)
{
    if (!m_buffer)
        return;
    const QStringView self = View();
    if (self.isEmpty() || IsSeparator(self.back(), style)) {
        Append(component);
        return;
    }
    // One Append: a second one could find component (a view of this buffer) already freed.
    QString piece;
    piece.reserve(component.size() + 1);
    piece += style == PathStyle::Windows ? u'\\' : u'/';
    piece += component;
    Append(piece);
}

bool CDbcsString::HasExtension(QStringView extension, PathStyle style) const
{
    if (!m_buffer)
        return false;
    if (extension.startsWith(u'.'))
        extension = extension.mid(1);
    // Only the file name counts: a dot in a folder name ("my.qlxdata/readme") is no extension.
    const QStringView self = View();
    const QStringView name = self.mid(LastSeparator(self, style) + 1);
    // Without a dot lastIndexOf gives -1, and the + 1 turns that into 0, so the whole name is
    // compared.
    return name.mid(name.lastIndexOf(u'.') + 1).startsWith(extension, Qt::CaseInsensitive);
}

std::unique_ptr<QChar[]> CDbcsString::NewBuffer(qsizetype capacity)
{
    // Sizes are kept as int, so a larger request must fail before it is cast. make_unique zeroes
    // the units, which gives Store and Append the terminator after the text they copy into a new
    // buffer.
    if (capacity > std::numeric_limits<int>::max())
        throw CMemoryException();
    try {
        return std::make_unique<QChar[]>(capacity);
    } catch (const std::bad_alloc &) {
        throw CMemoryException();
    }
}

QStringView CDbcsString::View() const
{
    return QStringView(m_buffer.get(), UnitLength());
}

void CDbcsString::Store(QStringView text)
{
    const int oldLength = UnitLength();
    const qsizetype bytes = AnsiByteLength(text);
    if (bytes + 1 > m_capacity || text.size() + 1 > m_units) {
        // Copy before the old buffer goes: text may be a view of it.
        const qsizetype capacity = std::max<qsizetype>(m_capacity, bytes + 1);
        const qsizetype units = std::max(capacity, text.size() + 1);
        // If this throws, nothing has changed yet and the string keeps its old text.
        std::unique_ptr<QChar[]> fresh = NewBuffer(units);
        std::copy_n(text.data(), text.size(), fresh.get());
        m_buffer = std::move(fresh);
        m_capacity = int(capacity);
        m_units = int(units);
        return;
    }
    // memmove, not memcpy, because text may overlap its destination, as when KeepFileName moves
    // the end of the buffer to its start.
    std::memmove(static_cast<void *>(m_buffer.get()), text.data(), text.size() * sizeof(QChar));
    // Clears the rest of a longer old text: storing "ab" over "abcde" zeroes units 2 to 4, so they
    // cannot be read back through GetBuffer or GetAt.
    std::fill(m_buffer.get() + text.size(), m_buffer.get() + std::max<qsizetype>(oldLength, text.size()), QChar());
    m_buffer[text.size()] = QChar();
}

void CDbcsString::Truncate(int unitLength)
{
    const int length = UnitLength();
    // Without a buffer length is 0, so a unitLength of 0 or more stops here and the null pointer
    // is not used.
    if (unitLength < length)
        std::fill(m_buffer.get() + unitLength, m_buffer.get() + length, QChar());
}
