#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

#include "platform/profile/RegularFile.h"

// One INI file ("profile") held in memory: load once, look up and edit many keys, save once.
//
// The file keeps the rules of the Windows private-profile functions that the library, risk scoring,
// resources and update files were written with:
// - section and key names are matched ignoring case, after trimming blanks; when a name occurs twice
//   the first occurrence wins (later duplicates are invisible);
// - a value is the text after the first "=", trimmed of blanks; a value enclosed in matching single or
//   double quotes is read without them; a line without "=" is a key without value (it is listed but
//   reads as missing); lines starting with ";" are comments;
// - text is in the ANSI code page on disk (base/Codec.h); lines end with CRLF or bare LF on reading,
//   and new lines take the file's own line end (CRLF for a new file);
// - a write changes only the line of that key (its name, spacing and the blanks before the value
//   stay), a new key goes after the last key of its section, a new section is appended at the end of
//   the file; every other line, comments and odd lines included, is written back byte for byte.
//
// Deleting a key or a section removes every occurrence of it, so that a deleted name never reads
// back from a later duplicate. Section, key and value texts that hold a line break (or NUL) are
// refused: they would write new lines into the file that read back as other keys or sections.
//
// Nothing is cached between objects: an object is the cache, and Save() is its flush. Save writes a
// complete new file next to the target and renames it over the target, so a failed save leaves the
// previous file as it was, and a link in the target's place is replaced, never written through. Not
// thread-safe; one object per thread. An object alone does not keep other processes from changing the
// file between Load and Save: a read-modify-write of a shared file holds a CProfileLock.
class CProfileFile
{
public:
    // A buffer size for reads that cut nothing.
    static constexpr int NoLimit = -1;
    // The largest file read: far more than any library or settings file holds, and little enough that
    // a stray huge file costs no more than a moment and its size in memory.
    static constexpr qint64 MAX_FILE_SIZE = 32 * 1024 * 1024;
    // The largest settings file of a kind whose real files hold a few KB (the library's settings, a
    // shared library's description, the industry table, the Resources menu): such a file is read
    // again for each of its settings, so a stray large one would cost many full reads.
    static constexpr qint64 MAX_SETTINGS_FILE_SIZE = 256 * 1024;

    CProfileFile() = default;

    // Reads the file. A missing file loads as empty and is no error; a file that exists but cannot
    // be read gives false with the reason, and the object stays empty. Only a regular file (or a link
    // to one, unless links are refused) of at most sizeLimit bytes is read: a folder, FIFO or device
    // is refused at once.
    bool Load(const QString &fileName,
        QString *reason = nullptr,
        qint64 sizeLimit = MAX_FILE_SIZE,
        FileLinks links = FileLinks::Follow);

    // Writes the file when something changed since it was loaded or last saved (an unchanged object
    // writes nothing and creates no file). False with the reason when the file cannot be written,
    // including a target without write permission (a read-only file, which the Windows functions
    // refuse to write), a file whose Load failed and a file that would outgrow the size Load took.
    bool Save(QString *reason = nullptr);

    const QString &FileName() const { return m_fileName; }
    bool IsModified() const { return m_modified; }

    // The value of a key, or nothing when the section or key is missing or the key has no "=".
    std::optional<QString> Value(const QString &section, const QString &key) const;

    // The value, or the default when the key is missing, cut to bufferSize - 1 characters the way a
    // caller's buffer of that many characters (terminator included) cuts it.
    QString GetString(const QString &section, const QString &key, const QString &defaultValue, int bufferSize) const;

    // The value as a number: leading blanks, an optional sign, then decimal digits or "0x" (hex),
    // "0o" (octal), "0b" (binary) digits, up to the first other character; no digits give 0. A missing
    // or empty value gives the default.
    int GetInt(const QString &section, const QString &key, int defaultValue) const;

    bool HasSection(const QString &section) const;
    // Section names in file order, each name once; the text before the first section is not listed.
    QStringList SectionNames() const;
    // Key names of a section in file order, each once; empty when the section is missing.
    QStringList KeyNames(const QString &section) const;
    // The section's keys as "key=value" texts (value trimmed, quotes kept), or the bare name for a
    // key without "="; the form WriteSection takes.
    QStringList SectionLines(const QString &section) const;

    // Sets a key, creating the section and the key as needed.
    bool WriteString(const QString &section, const QString &key, const QString &value, QString *reason = nullptr);
    // Removes the key from the section; nothing happens when either is missing.
    void DeleteKey(const QString &section, const QString &key);
    // Removes the section with all its lines (comments included).
    void DeleteSection(const QString &section);
    // Replaces the keys and comments of a section with the given "key=value" lines, creating the
    // section at the end of the file when it is missing. Blank lines that end the section stay.
    bool WriteSection(const QString &section, const QStringList &lines, QString *reason = nullptr);

private:
    enum class LineKind : quint8
    {
        Blank,
        Comment,
        Header,
        Key,
        Removed
    };
    enum class LineEnd : quint8
    {
        None,
        Lf,
        CrLf
    };

    struct Line
    {
        LineKind kind = LineKind::Blank;
        LineEnd end = LineEnd::None;
        bool edited = false; // text holds the line; otherwise it is the slice [offset, offset + length) of m_data
        qsizetype offset = 0;
        qsizetype length = 0;
        QByteArray text;
        // Key lines: where the name ends and the value starts and ends in the line; valueStart -1
        // when the line has no "=".
        qsizetype nameStart = 0;
        qsizetype nameEnd = 0;
        qsizetype valueStart = -1;
        qsizetype valueEnd = -1;
    };

    struct Section
    {
        bool removed = false;
        // The key index is made when a key of the section is first looked up: a large file is
        // mostly sections that nobody asks for.
        mutable bool keysIndexed = false;
        mutable bool hasDuplicateKeys = false;
        // Its lines, the header first when it has one: as read, the slice [firstRead, firstRead +
        // readCount) of m_readLines, which costs a large file no allocation per section; once
        // edited, its own copy in edited.
        bool ownsLines = false;
        qsizetype firstRead = 0;
        qsizetype readCount = 0;
        std::vector<Line> edited;
        mutable QHash<QString, int> keys; // case-folded name -> line of its first occurrence
        int lastKeyLine = -1; // where new keys go after; the header or -1 when none
    };

    struct ParsedLine;
    static ParsedLine ParseLine(const char *text, qsizetype length);
    static void Apply(Line &line, const ParsedLine &parsed);

    void Parse();
    QByteArray Serialize() const;
    const char *LineData(const Line &line) const;
    qsizetype LineLength(const Line &line) const;
    QString KeyName(const Line &line) const;
    QString RawValue(const Line &line) const;
    QString SectionName(const Section &section) const;
    std::span<const Line> Lines(const Section &section) const;
    std::vector<Line> &EditLines(Section &section);
    const Section *FindSection(const QString &section) const;
    Section *FindSection(const QString &section);
    int FindKey(const Section &section, const QString &key) const;
    Line MakeLine(QByteArray text) const;
    Section &AddSection(const QString &name);
    void InsertLine(Section &section, int at, Line line);
    void IndexKeys(const Section &section) const;
    void IndexKey(const Section &section, int lineIndex) const;
    void EnsureLastLineEnds();

    QString m_fileName;
    QByteArray m_data; // the file as loaded; unedited lines point into it
    std::vector<Line> m_readLines; // every line as read, in file order
    std::vector<Section> m_sections; // the text before the first header is section 0, unnamed
    QHash<QString, QList<int>> m_sectionIndex; // case-folded name -> its sections in file order
    LineEnd m_newLineEnd = LineEnd::CrLf;
    qint64 m_sizeLimit = MAX_FILE_SIZE;
    bool m_modified = false;
    bool m_readFailed = false;
};
