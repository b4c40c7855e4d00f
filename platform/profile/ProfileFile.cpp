/*
 * Keeps an INI file as its raw bytes plus a table of lines grouped into sections, so that whatever
 * is not edited goes back unchanged. Load fills m_data and Parse splits it; names are folded to
 * one form for hash lookups, and the keys of a section read from the file are indexed at the first
 * lookup. Edits give a section its own copy of its lines and mark deleted lines and sections
 * instead of erasing them, because the indexes store positions. Save serializes what remains and
 * replaces the file. Unedited lines refer to m_data by offset, so it must not change between
 * loads.
 */
#include "platform/profile/ProfileFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include "base/Codec.h"
#include "platform/profile/RegularFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The line feed is left out because Parse splits the lines at it, while a stray carriage return
// beside a name or value is trimmed like a space.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QString TrimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only ASCII may be narrowed to char: U+0120 would otherwise become 0x20 and be trimmed as a
    // space.
    while (start < end && text.at(start).unicode() < 0x80 && IsBlank(char(text.at(start).unicode())))
        ++start;
    while (end > start && text.at(end - 1).unicode() < 0x80 && IsBlank(char(text.at(end - 1).unicode())))
        --end;
    return text.mid(start, end - start);
}

// The form under which names are indexed and looked up.
QString FoldName(const QString &name)
{
    // Going through the code page first gives the name the form in which the file returns it, also
    // when it holds characters the code page lacks.
    return ThroughCodePage(TrimBlanks(name)).toCaseFolded();
}

// A section name is folded as its header stores it, between its brackets: a byte kept from another
// code page at its end gives way to the "]" after it, and the name must find the header it wrote.
QString FoldSectionName(const QString &name)
{
    const QString header = ThroughCodePage(u'[' + TrimBlanks(name) + u']');
    return header.mid(1, header.size() - 2).toCaseFolded();
}

// FoldName of a name as the file holds it, into a buffer kept from one name to the next: names are
// mostly ASCII and many repeat, and those are folded and found without making a new text.
void FoldFileName(const char *bytes, qsizetype length, QString &folded)
{
    qsizetype start = 0;
    while (start < length && IsBlank(bytes[start]))
        ++start;
    while (length > start && IsBlank(bytes[length - 1]))
        --length;
    const char *name = bytes + start;
    const qsizetype size = length - start;
    // char may be signed; without the cast, bytes from 0x80 up would compare as negative numbers
    // and take the ASCII path.
    if (std::any_of(name, name + size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        folded = DecodeAnsi(name, size).toCaseFolded();
        return;
    }
    // For ASCII, lowering A to Z gives the same text as toCaseFolded, so both paths produce keys
    // that FoldName can find. The resize also drops what a longer previous name left in the
    // buffer.
    folded.resize(size);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char16_t(name[i] >= 'A' && name[i] <= 'Z' ? name[i] + ('a' - 'A') : name[i]);
}

bool HoldsLineBreak(const QString &text)
{
    for (QChar c : text) {
        // NUL is refused along with the line breaks because Value cuts the text at it on reading.
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return true;
    }
    return false;
}

// True means refused, and the caller must then stop before it changes anything. The reason may be
// null.
bool RefuseLineBreak(const QString &text, const QString &what, QString *reason)
{
    if (!HoldsLineBreak(text))
        return false;
    if (reason)
        *reason = u"The %1 holds a line break, which an INI file cannot store."_s.arg(what);
    return true;
}

// A key name the file would read back as something else: a section header (a line starting with
// "[" is one as soon as a "]" follows, in the value too), a comment, or a name that ends at its own "=".
bool RefuseKeyName(const QString &key, QString *reason)
{
    if (RefuseLineBreak(key, u"key name"_s, reason))
        return true;
    // ParseLine skips leading blanks before it looks at the first character, so " ;x" would read
    // back as a comment and has to be tested without its space.
    const QString name = TrimBlanks(key);
    if (!name.startsWith(u'[') && !name.startsWith(u';') && !name.contains(u'='))
        return false;
    if (reason)
        *reason = u"The key name \"%1\" would not read back as a key of an INI file."_s.arg(name);
    return true;
}

QString StripQuotes(const QString &value)
{
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one. One pair is taken off, so quotes nested inside it stay.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// RtlUnicodeStringToInteger with base 0, which the integer read of the profile functions uses:
// 32-bit arithmetic that wraps, as there.
int ParseProfileInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).unicode() <= u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    unsigned base = 10;
    // "0x1F" selects base 16 and skips two characters, then 1 * 16 + 15 gives 31. A zero followed
    // by another digit keeps base 10, so "010" is 10, not 8.
    if (i + 1 < text.size() && text.at(i) == u'0') {
        const char16_t prefix = text.at(i + 1).toLower().unicode();
        base = prefix == u'x' ? 16 : prefix == u'o' ? 8 : prefix == u'b' ? 2 : 10;
        if (base != 10)
            i += 2;
    }
    quint32 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // 99 is above every base, so a character that is no digit ends the number just as a digit
        // too large for the base does: "12ab" gives 12.
        unsigned digit = 99;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'z')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z')
            digit = c - u'A' + 10;
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    // The negation is done unsigned, where wrapping is defined: "-5" becomes 4294967291, which
    // converts to -5.
    return int(negative ? 0u - value : value);
}

} // namespace

// Positions count from the start of the line, so they hold both for a slice of m_data and for a
// line with its own text.
struct CProfileFile::ParsedLine
{
    LineKind kind = LineKind::Blank;
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    qsizetype valueStart = -1;
    qsizetype valueEnd = -1;
};

// Finds the parts of a line without changing or copying it. For "  Width = 10 " the name is [2, 7)
// and the value [10, 12); the blanks around them stay in the line, which lets WriteString keep
// them.
CProfileFile::ParsedLine CProfileFile::ParseLine(const char *text, qsizetype length)
{
    ParsedLine parsed;
    qsizetype start = 0;
    qsizetype end = length;
    while (start < end && IsBlank(text[start]))
        ++start;
    while (end > start && IsBlank(text[end - 1]))
        --end;
    if (start == end)
        return parsed;
    if (text[start] == ';') {
        parsed.kind = LineKind::Comment;
        return parsed;
    }
    if (text[start] == '[') {
        // The name ends at the last "]", so that a name holding "]" (a user's name in a task section)
        // reads back as written. Under a double-byte code page the second byte of a character may have
        // the code of "]": the line is walked a character at a time.
        qsizetype close = start;
        for (qsizetype at = start + 1; at < end; ++at) {
            if (IsAnsiLeadByte(text[at]) && at + 1 < end)
                ++at;
            else if (text[at] == ']')
                close = at;
        }
        // A "[" with no "]" after it falls through and becomes a key line. Text behind the last
        // "]" is not part of the name but stays in the line.
        if (close > start) {
            parsed.kind = LineKind::Header;
            parsed.nameStart = start + 1;
            parsed.nameEnd = close;
            return parsed;
        }
    }
    parsed.kind = LineKind::Key;
    parsed.nameStart = start;
    const void *found = std::memchr(text + start, '=', size_t(end - start));
    if (!found) {
        parsed.nameEnd = end;
        return parsed;
    }
    const qsizetype equals = static_cast<const char *>(found) - text;
    qsizetype nameEnd = equals;
    while (nameEnd > start && IsBlank(text[nameEnd - 1]))
        --nameEnd;
    qsizetype valueStart = equals + 1;
    while (valueStart < end && IsBlank(text[valueStart]))
        ++valueStart;
    parsed.nameEnd = nameEnd;
    // For "x=" valueStart equals valueEnd, which is an empty value that exists, unlike the -1 of a
    // line without "=".
    parsed.valueStart = valueStart;
    parsed.valueEnd = end;
    return parsed;
}

void CProfileFile::Apply(Line &line, const ParsedLine &parsed)
{
    line.kind = parsed.kind;
    line.nameStart = parsed.nameStart;
    line.nameEnd = parsed.nameEnd;
    line.valueStart = parsed.valueStart;
    line.valueEnd = parsed.valueEnd;
}

bool CProfileFile::Load(const QString &fileName, QString *reason, qint64 sizeLimit, FileLinks links)
{
    m_fileName = fileName;
    m_sizeLimit = sizeLimit;
    m_modified = false;
    m_newLineEnd = LineEnd::CrLf;
    QString why;
    const bool ok = ReadRegularFile(fileName, sizeLimit, links, m_data, &why) != FileOpenResult::Failed;
    if (!ok && reason)
        *reason = u"Cannot read %1: %2."_s.arg(fileName, why);
    // Runs after a failed read too, because AddSection relies on at least section 0 being there.
    // m_readFailed then keeps Save from writing such an object.
    Parse();
    m_readFailed = !ok;
    return ok;
}

void CProfileFile::Parse()
{
    m_sections.clear();
    m_readLines.clear();
    m_sectionIndex.clear();
    // Section 0 takes the lines before the first header and is found under the empty name. Being
    // registered first, it also wins over a "[]" header.
    m_sections.emplace_back();
    m_sectionIndex[QString()].append(0);

    const char *data = m_data.constData();
    const qsizetype size = m_data.size();
    bool lineEndSeen = false;
    QString folded;
    // Counted first: growing the vectors line by line would move every line and section read so far
    // many times. Headers are counted where a line starts with "[", which most headers do.
    qsizetype lineCount = 1;
    qsizetype headerCount = size > 0 && data[0] == '[' ? 1 : 0;
    for (qsizetype at = 0; at < size; ++at) {
        const void *found = std::memchr(data + at, '\n', size_t(size - at));
        if (!found)
            break;
        at = static_cast<const char *>(found) - data;
        ++lineCount;
        if (at + 1 < size && data[at + 1] == '[')
            ++headerCount;
    }
    m_readLines.reserve(size_t(lineCount));
    // An indented header is missed by the count; the vector then grows as usual, so the number is
    // a hint and not a limit. The extra one is section 0.
    m_sections.reserve(size_t(headerCount) + 1);
    qsizetype pos = 0;
    while (pos < size) {
        const void *found = std::memchr(data + pos, '\n', size_t(size - pos));
        const qsizetype newline = found ? static_cast<const char *>(found) - data : size;
        Line line;
        line.offset = pos;
        line.length = newline - pos;
        // A last line without a line feed keeps LineEnd::None, so Serialize adds nothing to it.
        if (found) {
            line.end = LineEnd::Lf;
            // For "ab\r\n" the newline is at 3 and the length starts as 3; the carriage return
            // then counts as part of the line end and the length becomes 2.
            if (line.length > 0 && data[newline - 1] == '\r') {
                line.end = LineEnd::CrLf;
                --line.length;
            }
            // The first line end decides what inserted lines get. In a file that mixes both, the
            // lines already there keep their own.
            if (!lineEndSeen) {
                m_newLineEnd = line.end;
                lineEndSeen = true;
            }
        }
        pos = found ? newline + 1 : size;

        const ParsedLine parsed = ParseLine(data + line.offset, line.length);
        Apply(line, parsed);
        if (parsed.kind == LineKind::Header) {
            FoldFileName(data + line.offset + parsed.nameStart, parsed.nameEnd - parsed.nameStart, folded);
            auto found = m_sectionIndex.find(folded);
            if (found == m_sectionIndex.end())
                found = m_sectionIndex.insert(folded, {});
            // Taken before the section is added, so the size is the index it will get. Sections
            // that repeat a name queue up behind the first, which is the one lookups use.
            found->append(int(m_sections.size()));
            Section &section = m_sections.emplace_back();
            section.lastKeyLine = 0;
            section.firstRead = qsizetype(m_readLines.size());
        }
        Section &section = m_sections.back();
        m_readLines.push_back(std::move(line));
        // Until it is incremented below, readCount is this line's index in its section. With a
        // header, two keys and a comment, lastKeyLine ends at 2, and a new key goes to 3, ahead of
        // the comment.
        if (parsed.kind == LineKind::Key)
            section.lastKeyLine = int(section.readCount);
        ++section.readCount;
    }
}

// Const because plain reads trigger it, through mutable fields; even a lookup can therefore change
// the object.
void CProfileFile::IndexKeys(const Section &section) const
{
    if (section.keysIndexed)
        return;
    section.keysIndexed = true;
    const std::span<const Line> lines = Lines(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Key)
            IndexKey(section, int(i));
    }
}

// Adds one line to an index that covers the lines before it. A name already present keeps its
// earlier line, so lines must be added in file order for the first occurrence to win.
void CProfileFile::IndexKey(const Section &section, int lineIndex) const
{
    const Line &line = Lines(section)[size_t(lineIndex)];
    QString folded;
    FoldFileName(LineData(line) + line.nameStart, line.nameEnd - line.nameStart, folded);
    if (section.keys.contains(folded))
        section.hasDuplicateKeys = true;
    else
        section.keys.insert(folded, lineIndex);
}

const char *CProfileFile::LineData(const Line &line) const
{
    // A slice of m_data has no terminator at the end of the line, so the pointer is of use only
    // together with LineLength.
    return line.edited ? line.text.constData() : m_data.constData() + line.offset;
}

qsizetype CProfileFile::LineLength(const Line &line) const
{
    return line.edited ? line.text.size() : line.length;
}

QString CProfileFile::KeyName(const Line &line) const
{
    return DecodeAnsi(LineData(line) + line.nameStart, line.nameEnd - line.nameStart);
}

// The line must have a value: with a valueStart of -1 the range would begin before the line.
// Quotes are kept here and taken off in Value.
QString CProfileFile::RawValue(const Line &line) const
{
    return DecodeAnsi(LineData(line) + line.valueStart, line.valueEnd - line.valueStart);
}

// Inserting into an edited section can move its lines, so a span must be fetched again after
// InsertLine.
std::span<const CProfileFile::Line> CProfileFile::Lines(const Section &section) const
{
    if (section.ownsLines)
        return section.edited;
    return std::span<const Line>(m_readLines).subspan(size_t(section.firstRead), size_t(section.readCount));
}

std::vector<CProfileFile::Line> &CProfileFile::EditLines(Section &section)
{
    // The first edit copies the slice. Key positions and lastKeyLine count from the start of the
    // section, so they hold for the copy as well. ownsLines is set last because Lines goes by it.
    if (!section.ownsLines) {
        const std::span<const Line> read = Lines(section);
        section.edited.assign(read.begin(), read.end());
        section.ownsLines = true;
    }
    return section.edited;
}

QString CProfileFile::SectionName(const Section &section) const
{
    const std::span<const Line> lines = Lines(section);
    // Section 0 has no header and gives a null name, which SectionNames leaves out.
    if (lines.empty() || lines.front().kind != LineKind::Header)
        return QString();
    const Line &header = lines.front();
    return TrimBlanks(DecodeAnsi(LineData(header) + header.nameStart, header.nameEnd - header.nameStart));
}

const CProfileFile::Section *CProfileFile::FindSection(const QString &section) const
{
    const auto it = m_sectionIndex.constFind(FoldSectionName(section));
    // A list in the index is never empty: it gets an entry as soon as it is created, and
    // DeleteSection takes it out whole.
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[size_t(it->first())];
}

CProfileFile::Section *CProfileFile::FindSection(const QString &section)
{
    return const_cast<Section *>(std::as_const(*this).FindSection(section));
}

int CProfileFile::FindKey(const Section &section, const QString &key) const
{
    IndexKeys(section);
    return section.keys.value(FoldName(key), -1);
}

std::optional<QString> CProfileFile::Value(const QString &section, const QString &key) const
{
    const Section *found = FindSection(section);
    const int index = found ? FindKey(*found, key) : -1;
    if (index < 0 || Lines(*found)[size_t(index)].valueStart < 0)
        return std::nullopt;
    // Values are C strings to every other reader of these files: a NUL byte ends one. Reading past it
    // would hand out text that no write can store back.
    QString value = RawValue(Lines(*found)[size_t(index)]);
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    // Quotes come off after the cut at NUL, so a value whose closing quote lay behind the NUL
    // keeps its opening one.
    return StripQuotes(value);
}

QString CProfileFile::GetString(
    const QString &section, const QString &key, const QString &defaultValue, int bufferSize) const
{
    const QString value = Value(section, key).value_or(defaultValue);
    if (bufferSize == NoLimit)
        return value;
    // The default is cut in the same way. A size of 5 gives at most 4 characters; 1 or less gives
    // an empty text, except for NoLimit.
    return bufferSize > 0 ? value.left(bufferSize - 1) : QString();
}

int CProfileFile::GetInt(const QString &section, const QString &key, int defaultValue) const
{
    // The integer read goes through a string read into a small buffer, as on Windows.
    const QString value = GetString(section, key, QString(), 30);
    // "abc" is not empty, so it gives 0 and not the default. At most 29 characters get here.
    return value.isEmpty() ? defaultValue : ParseProfileInt(value);
}

bool CProfileFile::HasSection(const QString &section) const
{
    return FindSection(section) != nullptr;
}

QStringList CProfileFile::SectionNames() const
{
    QStringList names;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const Section &section = m_sections[i];
        if (section.removed)
            continue;
        const QString name = SectionName(section);
        // The name has to lead back to this very section; for a later duplicate the index gives
        // the first one's position, and the duplicate is skipped.
        if (!name.isEmpty() && m_sectionIndex.value(name.toCaseFolded()).value(0, -1) == int(i))
            names.append(name);
    }
    return names;
}

QStringList CProfileFile::KeyNames(const QString &section) const
{
    QStringList names;
    const Section *found = FindSection(section);
    if (!found)
        return names;
    IndexKeys(*found);
    const std::span<const Line> lines = Lines(*found);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (line.kind != LineKind::Key)
            continue;
        const QString name = KeyName(line);
        // Without duplicates each key line is the first occurrence of its name, which saves the
        // lookup.
        if (!found->hasDuplicateKeys || found->keys.value(name.toCaseFolded()) == int(i))
            names.append(name);
    }
    return names;
}

QStringList CProfileFile::SectionLines(const QString &section) const
{
    QStringList lines;
    const Section *found = FindSection(section);
    if (!found)
        return lines;
    IndexKeys(*found);
    const std::span<const Line> sectionLines = Lines(*found);
    for (size_t i = 0; i < sectionLines.size(); ++i) {
        const Line &line = sectionLines[i];
        if (line.kind != LineKind::Key)
            continue;
        const QString name = KeyName(line);
        if (found->hasDuplicateKeys && found->keys.value(name.toCaseFolded()) != int(i))
            continue;
        lines.append(line.valueStart < 0 ? name : name + u'=' + RawValue(line));
    }
    return lines;
}

CProfileFile::Line CProfileFile::MakeLine(QByteArray text) const
{
    Line line;
    line.edited = true;
    line.end = m_newLineEnd;
    line.text = std::move(text);
    // Parsing new text by the rules for read lines keeps the kind and positions in step with the
    // bytes, and lets WriteSection notice a line that turns into a header.
    Apply(line, ParseLine(line.text.constData(), line.text.size()));
    return line;
}

// Lines from this position on move down by one, but the positions in the key index are not
// renumbered. Callers therefore insert behind the last indexed key, where no stored position can
// shift.
void CProfileFile::InsertLine(Section &section, int at, Line line)
{
    // Only the file's last line can lack a line end; a line now follows it.
    std::vector<Line> &lines = EditLines(section);
    if (at > 0 && lines[size_t(at - 1)].end == LineEnd::None)
        lines[size_t(at - 1)].end = m_newLineEnd;
    lines.insert(lines.begin() + at, std::move(line));
    m_modified = true;
}

void CProfileFile::EnsureLastLineEnds()
{
    Section &last = m_sections.back();
    if (!Lines(last).empty() && Lines(last).back().end == LineEnd::None)
        EditLines(last).back().end = m_newLineEnd;
}

// Adding the section can move all of m_sections, so no reference to another section may be held
// across this call.
CProfileFile::Section &CProfileFile::AddSection(const QString &name)
{
    const QString trimmed = TrimBlanks(name);
    // Has to come before the new section is added, since it works on the last one. Otherwise the
    // header would be glued to an unfinished last line.
    EnsureLastLineEnds();
    m_sectionIndex[FoldSectionName(trimmed)].append(int(m_sections.size()));
    // The header holds the name as the code page does, so a name given with a character outside it
    // finds the key it wrote. The brackets are encoded with the name: a kept lead byte at its end
    // would otherwise take the "]" as its second byte.
    Section &section = m_sections.emplace_back();
    // An empty index is complete for a section without keys, and the writers extend it line by
    // line from here.
    section.keysIndexed = true;
    section.lastKeyLine = 0;
    EditLines(section).push_back(MakeLine(EncodeAnsi(u'[' + trimmed + u']')));
    m_modified = true;
    return section;
}

bool CProfileFile::WriteString(const QString &section, const QString &key, const QString &value, QString *reason)
{
    // The checks come before AddSection, so a refused write does not leave an empty section
    // behind.
    if (RefuseLineBreak(section, u"section name"_s, reason) || RefuseKeyName(key, reason)
        || RefuseLineBreak(value, u"value"_s, reason))
        return false;
    Section *found = FindSection(section);
    if (!found)
        found = &AddSection(section);
    const int index = FindKey(*found, key);
    if (index < 0) {
        const int at = found->lastKeyLine + 1;
        InsertLine(*found, at, MakeLine(EncodeAnsi(TrimBlanks(key)) + '=' + EncodeAnsi(value)));
        IndexKey(*found, at);
        found->lastKeyLine = at;
        return true;
    }
    // Everything before the value stays: the key's spelling and the spacing around "=".
    Line &line = EditLines(*found)[size_t(index)];
    const char *data = LineData(line);
    // For "Width = 10" valueStart is 8, so "Width = " is kept and the new value follows it. A bare
    // "flag" has no "=" yet and gets one after its name.
    QByteArray text = line.valueStart >= 0 ? QByteArray(data, line.valueStart) : QByteArray(data, line.nameEnd) + '=';
    text += EncodeAnsi(value);
    // Identical bytes leave the object unmodified, so Save does not rewrite the file for them.
    if (text == QByteArray(data, LineLength(line)))
        return true;
    // MakeLine assigns the file's usual line end, but this line may have had the other kind, or
    // none as the last line.
    const LineEnd end = line.end;
    line = MakeLine(std::move(text));
    line.end = end;
    m_modified = true;
    return true;
}

void CProfileFile::DeleteKey(const QString &section, const QString &key)
{
    Section *found = FindSection(section);
    const int index = found ? FindKey(*found, key) : -1;
    if (index < 0)
        return;
    const QString folded = FoldName(key);
    found->keys.remove(folded);
    // The line stays in the vector, only marked, so the positions in the key index and lastKeyLine
    // remain right. Serialize skips it.
    EditLines(*found)[size_t(index)].kind = LineKind::Removed;
    if (found->hasDuplicateKeys) {
        // The index knows only the first occurrence, so the later ones have to be found by
        // comparing names.
        for (Line &line : EditLines(*found)) {
            if (line.kind == LineKind::Key && KeyName(line).toCaseFolded() == folded)
                line.kind = LineKind::Removed;
        }
    }
    m_modified = true;
}

void CProfileFile::DeleteSection(const QString &section)
{
    // Taking the entry out makes the name unknown, so a later write under it starts a new section
    // at the end. The sections themselves stay in m_sections because the index holds positions in
    // it.
    const QList<int> indexes = m_sectionIndex.take(FoldSectionName(section));
    for (int index : indexes) {
        Section &removed = m_sections[size_t(index)];
        removed.removed = true;
        removed.keys.clear();
    }
    if (!indexes.isEmpty())
        m_modified = true;
}

bool CProfileFile::WriteSection(const QString &section, const QStringList &lines, QString *reason)
{
    if (RefuseLineBreak(section, u"section name"_s, reason))
        return false;
    // All lines are built and checked before the section is touched, so a refusal at the last one
    // leaves the object as it was.
    std::vector<Line> newLines;
    newLines.reserve(size_t(lines.size()));
    for (const QString &text : lines) {
        if (RefuseLineBreak(text, u"section line"_s, reason))
            return false;
        newLines.push_back(MakeLine(EncodeAnsi(text)));
        if (newLines.back().kind == LineKind::Header) {
            if (reason)
                *reason = u"The line \"%1\" would start a new section."_s.arg(text);
            return false;
        }
    }

    Section *found = FindSection(section);
    if (!found)
        found = &AddSection(section);
    std::vector<Line> &oldLines = EditLines(*found);
    const int first = oldLines.empty() || oldLines.front().kind != LineKind::Header ? 0 : 1;
    int end = int(oldLines.size());
    while (end > first && oldLines[size_t(end - 1)].kind == LineKind::Blank)
        --end;
    for (int i = first; i < end; ++i)
        oldLines[size_t(i)].kind = LineKind::Removed;
    // Only blank lines lie past end, so no key is left and an empty index is complete. New keys
    // then start from the header, or from -1 in section 0.
    found->keys.clear();
    found->keysIndexed = true;
    found->hasDuplicateKeys = false;
    found->lastKeyLine = first - 1;
    m_modified = true;

    int at = end;
    for (Line &line : newLines) {
        // Noted before the line is moved away. Each insert goes behind the one before, so indexed
        // positions hold, and of a repeated name the first stays in the index.
        const bool isKey = line.kind == LineKind::Key;
        InsertLine(*found, at, std::move(line));
        if (isKey) {
            IndexKey(*found, at);
            found->lastKeyLine = at;
        }
        ++at;
    }
    return true;
}

QByteArray CProfileFile::Serialize() const
{
    QByteArray bytes;
    bytes.reserve(m_data.size() + 256);
    for (const Section &section : m_sections) {
        if (section.removed)
            continue;
        for (const Line &line : Lines(section)) {
            // Its line end goes with it, so a deleted key leaves no blank line.
            if (line.kind == LineKind::Removed)
                continue;
            bytes.append(LineData(line), LineLength(line));
            if (line.end == LineEnd::CrLf)
                bytes.append("\r\n", 2);
            else if (line.end == LineEnd::Lf)
                bytes.append('\n');
        }
    }
    return bytes;
}

bool CProfileFile::Save(QString *reason)
{
    if (!m_modified)
        return true;
    // Saving what was read of a file that could not be read would replace its content.
    if (m_readFailed) {
        if (reason)
            *reason = u"Cannot write %1: it could not be read first."_s.arg(m_fileName);
        return false;
    }
    // A target without write permission is read-only, also for a user who could replace it: the
    // rename of an atomic save would otherwise replace a file its owner marked as not to be changed.
    const QFileInfo info(m_fileName);
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner))) {
        if (reason)
            *reason = u"Cannot write %1: the file is read-only."_s.arg(m_fileName);
        return false;
    }
    const QByteArray bytes = Serialize();
    // A file past the size it is read up to would not read back: every setting in it would be lost.
    if (bytes.size() > m_sizeLimit) {
        if (reason)
            *reason = u"Cannot write %1: %2 once changed."_s.arg(m_fileName, FileTooLargeReason(m_sizeLimit));
        return false;
    }
    CFileReplacement file(m_fileName);
    const char *failedStep = nullptr;
    QString why;
    // The first step that fails skips the rest, so the text in why belongs to failedStep.
    if (!file.Open(&why))
        failedStep = "creating the new file";
    else if (!file.Write(bytes.constData(), bytes.size(), &why))
        failedStep = "writing the new file";
    else if (!file.Commit(&why))
        failedStep = "putting the new file in place";
    if (failedStep) {
        if (reason)
            *reason = u"Cannot write %1: %2 failed (%3)."_s.arg(m_fileName, QString::fromLatin1(failedStep), why);
        return false;
    }
    // Cleared only on success: after a failure the changes still count as unsaved, and another
    // Save tries again.
    m_modified = false;
    return true;
}
