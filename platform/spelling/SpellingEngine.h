#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CHunspellDictionary;
class CUserDictionary;
class ISpellingOptionStore;

// The spelling engine the program checks its texts with. Main dictionaries are named by lexicon file
// (LexiconTable.h) and found as hunspell dictionaries in the main lexicon folder, then in the system's
// dictionary folders; the user dictionaries are our own word lists (UserDictionary.h) in the user
// lexicon folder. The engine keeps its options in the option store it is given, and checks a text one
// word at a time from a cursor.

// Results of CheckString and ReplaceStringWord: a negative value (bit 15 of the 16-bit result) is an
// error.
enum : short
{
    SPELL_OK = 0,
    SPELL_MISSPELLED = 1,
    SPELL_AUTO_CHANGE = 2, // the other word replaces the word
    SPELL_DOUBLED_WORD = 4, // the word repeats the one before it
    SPELL_END_OF_TEXT = 64,
    SPELL_ERR_ARGUMENT = -1,
    SPELL_ERR_NO_DICTIONARY = -2,
    SPELL_CANCELLED = -17, // the user cancelled the check dialog
};

// Option bits.
enum : unsigned
{
    SPELL_OPT_IGNORE_CAPPED = 0x1,
    SPELL_OPT_IGNORE_MIXED_CASE = 0x2,
    SPELL_OPT_IGNORE_DIGITS = 0x4,
    SPELL_OPT_IGNORE_ALL_CAPS = 0x8,
    SPELL_OPT_REPORT_DOUBLED = 0x100,
    SPELL_OPT_CASE_SENSITIVE = 0x200,
    SPELL_OPT_SPLIT_CONTRACTED = 0x800,
    SPELL_OPT_SPLIT_WORDS = 0x1000,
    SPELL_OPT_SUGGEST_SPLIT = 0x2000,
    SPELL_OPT_PHONETIC = 0x4000,
    SPELL_OPT_TYPOGRAPHICAL = 0x8000,
    SPELL_OPT_IGNORE_DOMAINS = 0x40000,
    SPELL_OPT_ALLOW_ACCENTED_CAPS = 0x80000,
};

class CSpellingEngine
{
public:
    // systemFolders: where installed hunspell dictionaries are looked for after the main lexicon folder.
    explicit CSpellingEngine(const QStringList &systemFolders = {QStringLiteral("/usr/share/hunspell")});
    ~CSpellingEngine();
    CSpellingEngine(const CSpellingEngine &) = delete;
    CSpellingEngine &operator=(const CSpellingEngine &) = delete;

    // Reads the options kept in store (not owned) and keeps every later change there; nullptr keeps
    // options in memory only.
    void SetOptionStore(ISpellingOptionStore *store);

    QString GetMainLexPath() const { return m_mainLexPath; }
    void SetMainLexPath(const QString &path);
    QString GetMainLexFiles() const { return m_mainLexFiles; }
    void SetMainLexFiles(const QString &files);
    QString GetUserLexPath() const { return m_userLexPath; }
    void SetUserLexPath(const QString &path);
    QString GetUserLexFiles() const { return m_userLexFiles; }
    void SetUserLexFiles(const QString &files);

    // Whether a main lexicon file can be used: it names a dictionary found in folder (the main lexicon
    // folder when empty) or a system folder.
    bool LexiconExists(const QString &lexiconFile, const QString &folder = {}) const;
    // Whether at least one main dictionary of the current list can be opened.
    bool HasMainDictionary();

    // Creates an empty user dictionary; false with the reason.
    static bool CreateLex(const QString &path, int languageId, QString *error = nullptr);

    int GetOption(unsigned bit) const { return (m_options & bit) ? 1 : 0; }
    void SetOption(unsigned bit, int value);
    int GetAutoCorrect() const { return m_autoCorrect; }
    void SetAutoCorrect(int flag);
    int GetMinSuggestDepth() const { return m_minSuggestDepth; }
    void SetMinSuggestDepth(int depth);
    int GetCharSet() const { return m_charSet; }
    void SetCharSet(int charSet);

    // Checks text from cursor. On a problem, cursor is at the word, problem holds it and other the
    // replacement (auto-change) or nothing; at the end cursor is the text's length.
    short CheckString(const QString &text, int &cursor, QString &problem, QString &other);
    // Replaces the word that starts at cursor with word.
    short ReplaceStringWord(QString &text, int cursor, const QString &word) const;
    QStringList Suggest(const QString &word);

    // Words accepted for this session only ("Ignore All").
    void IgnoreWord(const QString &word);
    void ForgetIgnoredWord(const QString &word);

    // The user dictionaries of the current list, in its order.
    std::vector<CUserDictionary *> GetUserDictionaries();

private:
    void LoadMainDictionaries();
    void LoadUserDictionaries();
    bool IsKnownWord(const QString &word);
    QString FindDictionary(const QString &lexiconFile, const QString &folder) const;
    void StoreText(const QString &name, const QString &value);
    void StoreNumber(const QString &name, int value);

    QStringList m_systemFolders;
    ISpellingOptionStore *m_store = nullptr;
    QString m_mainLexPath;
    QString m_mainLexFiles;
    QString m_userLexPath;
    QString m_userLexFiles;
    unsigned m_options;
    int m_autoCorrect;
    int m_minSuggestDepth;
    int m_charSet;

    bool m_mainLoaded = false;
    bool m_userLoaded = false;
    std::vector<std::unique_ptr<CHunspellDictionary>> m_dictionaries;
    std::vector<std::unique_ptr<CUserDictionary>> m_userDictionaries;
    QSet<QString> m_ignored; // lower case
};
