#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One language the spelling engine may check: its name, the two letters of its lexicon files and
// their list, and the engine settings that go with it. A built-in entry (language id not 0) derives
// its list and settings from its id and code; an entry read back from the settings carries them.
class CSpellingLanguage
{
public:
    // Tells whether one lexicon file is installed.
    using FileTest = std::function<bool(const QString &file)>;

    struct SStored
    {
        QString name;
        QString code;
        QString files; // empty: the default list of the code
        int allowAccentedCaps = 1;
        int splitContractedWords = 0;
        int splitWords = 0;
        int charSet = 1;
    };

    CSpellingLanguage(const QString &name, const QString &code, unsigned short builtinId, FileTest fileExists);
    CSpellingLanguage(const SStored &stored, FileTest fileExists);

    const QString &GetName() const { return m_name; }
    const QString &GetCode() const { return m_code; }
    unsigned short GetBuiltinId() const { return m_builtinId; }

    // The comma-separated lexicon files; true when the list is not the code's default one (a stored
    // entry always answers true).
    bool GetFiles(QString &files) const;
    int GetAllowAccentedCaps() const;
    int GetSplitContractedWords() const;
    int GetSplitWords() const;
    int GetCharSet() const;
    // Whether every lexicon file of the list is installed; an empty list is.
    bool IsInstalled() const;

    // The default list of a code: "ssce<code>.tlx,ssce<code>2.clx".
    static QString DefaultFiles(const QString &code);
    // The 54 built-in languages in their order.
    static std::vector<std::unique_ptr<CSpellingLanguage>> CreateBuiltinTable(const FileTest &fileExists);

private:
    QString m_name;
    QString m_code;
    unsigned short m_builtinId = 0;
    SStored m_stored;
    FileTest m_fileExists;
};
