#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/spelling/SpellingEngine.h"
#include "spelling/SpellingLanguage.h"

class ISpellingOptionStore;
class QWidget;

// The spelling session of the process: sets the engine up (dictionary folders and files, the user
// dictionary, where the engine keeps its options), keeps the table of languages the engine can check,
// and offers the few operations the program's pages and dialogs check their texts with.
class CSpellingManager
{
public:
    // programFolder holds the "Spelling" folder of dictionaries shipped with the program; systemFolders
    // are where installed hunspell dictionaries are looked for. Loads the language table, storing the
    // built-in one first when none is stored.
    explicit CSpellingManager(
        const QString &programFolder, const QStringList &systemFolders = {QStringLiteral("/usr/share/hunspell")});
    ~CSpellingManager();
    CSpellingManager(const CSpellingManager &) = delete;
    CSpellingManager &operator=(const CSpellingManager &) = delete;

    // Sets the engine up once at start-up; always true.
    bool Initialize();

    short CheckString(const QString &text, int &cursor, QString &problem, QString &other);
    // The interactive check of the whole text; SPELL_CANCELLED when the user cancelled.
    int CheckTextDialog(QWidget *parent, QString &text);
    short ReplaceWord(QString &text, int cursor, const QString &word);

    int GetAutoCorrect() const { return m_engine.GetAutoCorrect(); }
    void SetAutoCorrect(int flag) { m_engine.SetAutoCorrect(flag ? 1 : 0); }
    int GetOption(unsigned bit) const { return m_engine.GetOption(bit); }
    void SetOption(unsigned bit, int value) { m_engine.SetOption(bit, value); }
    int GetMinSuggestDepth() const { return m_engine.GetMinSuggestDepth(); }
    void SetMinSuggestDepth(int depth) { m_engine.SetMinSuggestDepth(depth); }
    void GetMainLexFiles(QString &files) const { files = m_engine.GetMainLexFiles(); }
    void SetMainLexFiles(const QString &files) { m_engine.SetMainLexFiles(files); }
    void SetCharSet(int charSet) { m_engine.SetCharSet(charSet); }
    short EditUserDictionaries(QWidget *parent);

    const std::vector<std::unique_ptr<CSpellingLanguage>> &GetLanguages() const { return m_languages; }
    // The first installed language whose file list is the engine's (blanks removed, case ignored).
    const CSpellingLanguage *FindCurrentLanguage() const;
    // Makes language the engine's main dictionary with the settings that go with it.
    void ApplyLanguage(const CSpellingLanguage &language);
    // The name of the language of the engine's files, or the files themselves when no entry has them.
    QString GetCurrentLanguageName() const;

    CSpellingEngine &GetEngine() { return m_engine; }
    const QString &GetMainLexFolder() const { return m_mainLexFolder; }
    const QString &GetUserLexFolder() const { return m_userLexFolder; }
    const QString &GetUserDictPath() const { return m_userDictPath; }

private:
    bool LoadLanguages();
    void StoreLanguages() const;
    bool LexiconInstalled(const QString &file) const;

    QString m_programFolder;
    QString m_mainLexFolder;
    QString m_userLexFolder;
    QString m_userLexFiles;
    QString m_userDictPath;
    CSpellingEngine m_engine;
    std::unique_ptr<ISpellingOptionStore> m_optionStore;
    std::vector<std::unique_ptr<CSpellingLanguage>> m_languages;
};

// The manager in place: the installed one, else the program's own, built on first use.
CSpellingManager &GetSpellingManager();
// Installs manager (not owned; nullptr restores the program's own) and returns the one it replaces.
CSpellingManager *InstallSpellingManager(CSpellingManager *manager);

// How a caller's check of one text ended.
enum class SpellCheckRun
{
    Done, // checked: compare the text with what it was to know whether it changed
    Stopped, // cancelled, or no check is possible: the caller's whole spelling run ends
};

// The check every page and dialog runs over one of its texts: auto-correctable words are replaced
// without asking; at the first word to review, showField brings the field into view and the check
// dialog runs once over the whole text. With no dictionary the user is told, once for the run.
SpellCheckRun CheckTextSpelling(QWidget *parent, QString &text, const std::function<void()> &showField = {});
