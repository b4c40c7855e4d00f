#pragma once

#include <QString>

#include <map>
#include <vector>

// A user dictionary: our own word list of accepted words and auto-change pairs, one entry a line in
// UTF-8 under a header line:
//
//   #QLX word list 1
//   #language xx
//   colour
//   teh<TAB>the
//
// A list in which a word starts with "#" has the header "#QLX word list 2" and a backslash before each
// word that starts with "#" or a backslash ("\\#hashtag"), so that every word reads back as itself.
//
// A file without the header (one copied from another system) is read as far as it is text: words are
// taken from its lines until the first line holding bytes that are not text. Saving always writes our
// own form, atomically; the first save over such a file keeps the file as it was beside it (".orig").
class CUserDictionary
{
public:
    enum class Action
    {
        Accept, // the word is spelt right
        AutoChange, // the word is replaced by the other word
    };
    struct SEntry
    {
        Action action = Action::Accept;
        QString other;
    };

    // Creates an empty word list; false with the reason when it cannot be written.
    static bool Create(const QString &path, const QString &language, QString *error = nullptr);

    explicit CUserDictionary(const QString &path);

    const QString &GetPath() const { return m_path; }
    const QString &GetLanguage() const { return m_language; }

    // Reads the file; a missing file is an empty list. False with the reason when it cannot be read.
    bool Load(QString *error = nullptr);
    bool Save(QString *error = nullptr);

    // Words ignore case when looked up; the entry keeps the spelling it was added with.
    const SEntry *Find(const QString &word) const;
    // False for a word that cannot be stored (empty, or holding a tab, a line break, a control character
    // or half a surrogate pair).
    bool Add(const QString &word, Action action = Action::Accept, const QString &other = {});
    bool Remove(const QString &word);
    // The words in their stored order (sorted, ignoring case).
    std::vector<std::pair<QString, SEntry>> GetEntries() const;
    bool IsEmpty() const { return m_entries.empty(); }

    static bool IsStorableWord(const QString &word);

private:
    void Parse(const QByteArray &bytes);

    QString m_path;
    QString m_language;
    bool m_foreign = false;
    std::map<QString, std::pair<QString, SEntry>> m_entries; // key: the word in lower case
};
