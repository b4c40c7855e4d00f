/*
 * Keeps a user's word list in memory and reads and writes it as a text file with one word to a
 * line, followed by a tab and a replacement for an auto-change. Parse also accepts lists without
 * our header and marks them as foreign; Save then copies the original aside before writing our
 * form. All lookups go by the lower case word, while the entry keeps the spelling it was added
 * with. Changes stay in memory until Save is called.
 */
#include "platform/spelling/UserDictionary.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include "base/Codec.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char kHeader[] = "#QLX word list 1";
// In a list of version 2 a backslash before a word that starts with "#" or a backslash keeps it from
// being read as a comment or the language line. Version 1 has no such mark (a line that starts with
// "#" is never a word there); it is still written for a list in which no word starts with "#", so
// that earlier versions read those lists as before.
constexpr char kMarkedHeader[] = "#QLX word list 2";
constexpr char kLanguagePrefix[] = "#language ";
constexpr char kMark = '\\';

bool StartsLikeAComment(const QString &word)
{
    return word.startsWith(u'#');
}

bool IsTextLine(const QByteArray &line)
{
    for (const char c : line) {
        // Where char is signed, bytes from 0x80 up would be negative and look like control
        // characters; as unsigned they pass, so accented letters count as text.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\r')
            return false;
    }
    return true;
}

QString DecodeForeignLine(const QByteArray &line)
{
    // UTF-8 is tried first because its errors can be detected; DecodeAnsi takes the lines that
    // fail.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(line);
    if (!utf8.hasError())
        return text;
    return DecodeAnsi(line);
}

} // namespace

bool CUserDictionary::Create(const QString &path, const QString &language, QString *error)
{
    // Nothing is loaded first, so a list already at path is replaced by an empty one.
    CUserDictionary dictionary(path);
    dictionary.m_language = language;
    return dictionary.Save(error);
}

CUserDictionary::CUserDictionary(const QString &path)
    : m_path(path)
{
}

bool CUserDictionary::Load(QString *error)
{
    m_entries.clear();
    m_foreign = false;
    QFile file(m_path);
    // A missing file is an empty list, not an error; Save can create it later.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    Parse(file.readAll());
    return true;
}

void CUserDictionary::Parse(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray header = lines.isEmpty() ? QByteArray() : lines.front().trimmed();
    const bool marked = header == kMarkedHeader;
    const bool ours = marked || header == kHeader;
    // An empty file has nothing to lose, so it is not foreign and Save makes no copy of it.
    m_foreign = !ours && !bytes.isEmpty();
    for (qsizetype k = ours ? 1 : 0; k < lines.size(); ++k) {
        QByteArray line = lines[k];
        if (line.endsWith('\r'))
            line.chop(1);
        if (ours) {
            // Must come before the comment test, which would swallow this line because it starts
            // with "#" as well.
            if (line.startsWith(kLanguagePrefix)) {
                m_language = QString::fromUtf8(line.mid(qsizetype(sizeof kLanguagePrefix) - 1)).trimmed();
                continue;
            }
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            // Takes off one mark only: "\#tag" becomes "#tag". In version 1 a leading backslash is
            // part of the word.
            if (marked && line.startsWith(kMark))
                line.remove(0, 1);
            const QString text = QString::fromUtf8(line);
            // The first tab splits word and replacement. Add refuses a line in which either side
            // is blank, so such a line is dropped.
            const qsizetype tab = text.indexOf(u'\t');
            if (tab < 0)
                Add(text);
            else
                Add(text.left(tab), Action::AutoChange, text.mid(tab + 1));
            continue;
        }
        // Another program's list: words as far as the file is text, one at the start of each line.
        if (!IsTextLine(line))
            break;
        if (line.startsWith('#'))
            continue;
        const QString text = DecodeForeignLine(line).trimmed();
        // Only the first field counts; whatever follows the first blank or tab on the line is left
        // out.
        const QString word = text.section(QRegularExpression(u"\\s"_s), 0, 0);
        if (!word.isEmpty())
            Add(word);
    }
}

bool CUserDictionary::Save(QString *error)
{
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = u"cannot create the folder %1"_s.arg(info.absolutePath());
        return false;
    }
    // A list of another program loses what we could not read when written in our form: keep it once.
    if (m_foreign) {
        const QString original = m_path + u".orig"_s;
        // An existing copy is never overwritten, and if none can be made the save stops with the
        // list untouched.
        if (!QFile::exists(original) && !QFile::copy(m_path, original)) {
            if (error)
                *error = u"cannot keep a copy of the original list as %1"_s.arg(original);
            return false;
        }
    }
    // Only a word starting with "#" calls for version 2. Once it is chosen, words starting with a
    // backslash need the mark too: "\x" is written as "\\x", or Parse would take its own backslash
    // off.
    const bool marked = std::any_of(
        m_entries.begin(), m_entries.end(), [](const auto &entry) { return StartsLikeAComment(entry.second.first); });
    QByteArray bytes(marked ? kMarkedHeader : kHeader);
    bytes += '\n';
    if (!m_language.isEmpty())
        bytes += kLanguagePrefix + m_language.toUtf8() + '\n';
    for (const auto &[key, entry] : m_entries) {
        const QString &word = entry.first;
        if (marked && (StartsLikeAComment(word) || word.startsWith(QLatin1Char(kMark))))
            bytes += kMark;
        bytes += word.toUtf8();
        if (entry.second.action == Action::AutoChange)
            bytes += '\t' + entry.second.other.toUtf8();
        bytes += '\n';
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure part way
    // leaves the old list whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The file is in our form now, so later saves need no copy.
    m_foreign = false;
    return true;
}

const CUserDictionary::SEntry *CUserDictionary::Find(const QString &word) const
{
    const auto found = m_entries.find(word.toLower());
    // The pointer leads into m_entries; a Load, or a Remove of this word, makes it invalid.
    return found == m_entries.end() ? nullptr : &found->second.second;
}

// Keeps the file readable: a tab or line break inside a word would split it into other fields or
// lines when read back.
bool CUserDictionary::IsStorableWord(const QString &word)
{
    if (word.trimmed().isEmpty())
        return false;
    for (qsizetype k = 0; k < word.size(); ++k) {
        const QChar c = word[k];
        if (c == u'\t' || c == u'\n' || c == u'\r' || c.category() == QChar::Other_Control)
            return false;
        // Half a surrogate pair has no UTF-8 form: it would read back as another character.
        if (c.isHighSurrogate() && k + 1 < word.size() && word[k + 1].isLowSurrogate())
            ++k;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

bool CUserDictionary::Add(const QString &word, Action action, const QString &other)
{
    if (!IsStorableWord(word) || (action == Action::AutoChange && !IsStorableWord(other)))
        return false;
    // Adding a word again in another case replaces the entry: "Paris" after "paris" leaves one
    // entry, spelled "Paris".
    m_entries[word.toLower()] = {word, SEntry{action, action == Action::AutoChange ? other : QString()}};
    return true;
}

bool CUserDictionary::Remove(const QString &word)
{
    return m_entries.erase(word.toLower()) > 0;
}

std::vector<std::pair<QString, CUserDictionary::SEntry>> CUserDictionary::GetEntries() const
{
    // Returns copies, so the caller can add or remove words while going through them.
    std::vector<std::pair<QString, SEntry>> entries;
    entries.reserve(m_entries.size());
    for (const auto &[key, entry] : m_entries)
        entries.push_back(entry);
    return entries;
}
