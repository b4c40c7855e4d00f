/*
 * Ties the spelling engine to the program's settings, its language table and its dialogs. The
 * constructor reads the languages from the settings, or stores the built-in ones on a first run.
 * Initialize then gives the engine its option store and settles the folders and dictionaries, and
 * it has to run before the engine's stored choices count. CheckTextSpelling drives a check: it
 * makes automatic changes itself and hands the text to the check dialog at the first problem that
 * needs the user.
 */
#include "spelling/SpellingManager.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

#include "base/Codec.h"
#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "core/settings/Registry.h"
#include "core/settings/SettingsStore.h"
#include "platform/spelling/SpellingOptionStore.h"
#include "spelling/SpellingDialogs.h"
#include "spelling/StringIds.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_ENGINE_INITIALIZED = 137;
// This setting and those below it exist once per language, told apart by a number that counts from
// 1.
constexpr int SETTING_LANG_NAME = 142;
constexpr int SETTING_LANG_CODE = 143;
constexpr int SETTING_LANG_FILES = 144;
constexpr int SETTING_LANG_ALLOW_ACCENTED_CAPS = 145;
constexpr int SETTING_LANG_SPLIT_CONTRACTED = 146;
constexpr int SETTING_LANG_SPLIT_WORDS = 147;
constexpr int SETTING_LANG_CHAR_SET = 148;

const QString kDefaultMainLexFiles = u"ssceam.tlx,ssceam2.clx"_s;
const QString kUserDictName = u"userdict.tlx"_s;
constexpr int kAnyLanguage = 0x7878; // "xx"

// The engine keeps its own values under the key of the spelling options, beside the program's. While
// the settings store keeps its writes in memory (a run that must leave the settings as they were), so
// does the engine.
class CSettingsKeyOptionStore final : public ISpellingOptionStore
{
public:
    // Asks where one known spelling setting lives and uses the same registry key for the engine's
    // own values. The place is fixed for the life of the object.
    CSettingsKeyOptionStore() { GetSettingsStore().GetKeyForId(SETTING_ENGINE_INITIALIZED, m_key, m_root); }

    std::optional<QString> ReadText(const QString &name) const override
    {
        // A value kept in memory wins over the registry, so the engine reads back what it wrote
        // during this run.
        if (m_texts.contains(name))
            return m_texts.value(name);
        return GetRegistry().ReadText(m_root, m_key, name);
    }
    std::optional<int> ReadNumber(const QString &name) const override
    {
        if (m_numbers.contains(name))
            return m_numbers.value(name);
        // The registry holds unsigned numbers, so a negative one passes through as its bit
        // pattern: -1 is written as 0xFFFFFFFF and read back as -1. A value that is not there
        // stays distinct from a stored 0.
        const std::optional<quint32> number = GetRegistry().ReadNumber(m_root, m_key, name);
        return number ? std::optional<int>(int(*number)) : std::nullopt;
    }
    // Texts and numbers are kept in separate maps, so a name written as text in memory is not
    // found by ReadNumber.
    void WriteText(const QString &name, const QString &text) override
    {
        if (GetSettingsStore().KeepsWritesInMemory())
            m_texts.insert(name, text);
        else
            GetRegistry().WriteText(m_root, m_key, name, text);
    }
    void WriteNumber(const QString &name, int number) override
    {
        if (GetSettingsStore().KeepsWritesInMemory())
            m_numbers.insert(name, number);
        else
            GetRegistry().WriteNumber(m_root, m_key, name, quint32(number));
    }

private:
    QString m_key;
    RegistryRoot m_root = RegistryRoot::CurrentUser;
    QMap<QString, QString> m_texts;
    QMap<QString, int> m_numbers;
};

// Not owned. Null means that GetSpellingManager uses its own instance.
CSpellingManager *g_installed = nullptr;

} // namespace

CSpellingManager::CSpellingManager(const QString &programFolder, const QStringList &systemFolders)
    : m_programFolder(programFolder)
    , m_mainLexFolder(QDir(programFolder).filePath(u"Spelling"_s))
    , m_engine(systemFolders)
{
    if (!LoadLanguages()) {
        // No file test is passed, because these entries serve just to be stored and copied and are
        // never asked whether they are installed.
        m_languages = CSpellingLanguage::CreateBuiltinTable({});
        StoreLanguages();
        // From now on every entry is a stored one, as the next run reads it back. The entries are made
        // from what was stored rather than read back: a run that keeps its writes in memory could not
        // tell one entry's values from another's.
        const std::vector<std::unique_ptr<CSpellingLanguage>> builtin = std::move(m_languages);
        m_languages.clear();
        for (const auto &language : builtin) {
            // The getters are asked while the entry still has its built-in id. The copy has id 0
            // and could no longer derive the values: "ge" gives 1 for splitting words, and that 1
            // has to travel along.
            CSpellingLanguage::SStored stored{language->GetName(),
                language->GetCode(),
                {},
                language->GetAllowAccentedCaps(),
                language->GetSplitContractedWords(),
                language->GetSplitWords(),
                language->GetCharSet()};
            // The result is ignored because the stored entry takes the full list, default or not.
            language->GetFiles(stored.files);
            // The file test captures this, so the manager must stay at its address while the
            // entries exist.
            m_languages.push_back(std::make_unique<CSpellingLanguage>(
                stored, [this](const QString &file) { return LexiconInstalled(file); }));
        }
    }
}

CSpellingManager::~CSpellingManager() = default;

// Reads m_mainLexFolder at the time of the call, so a folder that Initialize sets later also
// counts for entries made in the constructor.
bool CSpellingManager::LexiconInstalled(const QString &file) const
{
    return m_engine.LexiconExists(file, m_mainLexFolder);
}

// Reads entries numbered from 1 until one lacks a name or a code, so a gap in the numbers hides
// what comes after it. False means that there was not a single entry, and the constructor then
// starts from the built-in table.
bool CSpellingManager::LoadLanguages()
{
    CSettingsStore &store = GetSettingsStore();
    m_languages.clear();
    for (int n = 1;; ++n) {
        CSpellingLanguage::SStored stored;
        if (!store.GetValue(SETTING_LANG_NAME, nullptr, &stored.name, n, std::nullopt, false)
            || !store.GetValue(SETTING_LANG_CODE, nullptr, &stored.code, n, std::nullopt, false))
            break;
        // The remaining values are optional: their results are not tested, and a missing one does
        // not end the list.
        store.GetValue(SETTING_LANG_FILES, nullptr, &stored.files, n, std::nullopt, false);
        store.GetValue(SETTING_LANG_ALLOW_ACCENTED_CAPS, &stored.allowAccentedCaps, nullptr, n);
        store.GetValue(SETTING_LANG_SPLIT_CONTRACTED, &stored.splitContractedWords, nullptr, n);
        store.GetValue(SETTING_LANG_SPLIT_WORDS, &stored.splitWords, nullptr, n);
        store.GetValue(SETTING_LANG_CHAR_SET, &stored.charSet, nullptr, n);
        m_languages.push_back(std::make_unique<CSpellingLanguage>(
            stored, [this](const QString &file) { return LexiconInstalled(file); }));
    }
    return !m_languages.empty();
}

// Writes the name and code of each language, and the other values just where they differ from the
// defaults of a stored entry. "fr" therefore gets its name, its code and a 1 for splitting
// contracted words, and nothing else.
void CSpellingManager::StoreLanguages() const
{
    CSettingsStore &store = GetSettingsStore();
    int n = 1;
    for (const auto &language : m_languages) {
        store.SetValue(SETTING_LANG_NAME, nullptr, &language->GetName(), n);
        store.SetValue(SETTING_LANG_CODE, nullptr, &language->GetCode(), n);
        QString files;
        if (language->GetFiles(files))
            store.SetValue(SETTING_LANG_FILES, nullptr, &files, n);
        const int allowAccentedCaps = language->GetAllowAccentedCaps();
        if (allowAccentedCaps != 1)
            store.SetValue(SETTING_LANG_ALLOW_ACCENTED_CAPS, &allowAccentedCaps, nullptr, n);
        const int splitContracted = language->GetSplitContractedWords();
        if (splitContracted != 0)
            store.SetValue(SETTING_LANG_SPLIT_CONTRACTED, &splitContracted, nullptr, n);
        const int splitWords = language->GetSplitWords();
        if (splitWords != 0)
            store.SetValue(SETTING_LANG_SPLIT_WORDS, &splitWords, nullptr, n);
        const int charSet = language->GetCharSet();
        if (charSet != 1)
            store.SetValue(SETTING_LANG_CHAR_SET, &charSet, nullptr, n);
        // Counts up for every language, even one that wrote no optional values, so the numbers
        // stay without a gap as LoadLanguages needs.
        ++n;
    }
}

bool CSpellingManager::Initialize()
{
    // The option store comes first because the paths and file lists asked for below are the
    // engine's stored values. The engine gets a bare pointer, and the manager keeps the object
    // alive.
    m_optionStore = std::make_unique<CSettingsKeyOptionStore>();
    m_engine.SetOptionStore(m_optionStore.get());

    const QString mainPath = m_engine.GetMainLexPath();
    // A stored folder is used only while it still exists. Otherwise the folder beside the program,
    // set in the constructor, is given to the engine.
    if (!mainPath.isEmpty() && QFileInfo(mainPath).isDir()) {
        m_mainLexFolder = mainPath;
    } else {
        m_engine.SetMainLexPath(m_mainLexFolder);
        // The program folder may have no dictionaries of its own (they come from the system): a path
        // that names no folder must not cost the user the language chosen before.
        if (mainPath.isEmpty() || m_engine.GetMainLexFiles().trimmed().isEmpty())
            m_engine.SetMainLexFiles(kDefaultMainLexFiles);
    }

    const QString userPath = m_engine.GetUserLexPath();
    if (!userPath.isEmpty() && QFileInfo(userPath).isDir()) {
        m_userLexFolder = userPath;
    } else {
        QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // Removes a trailing separator, since the text added next begins with one.
        if (dataFolder.endsWith(u'/') || dataFolder.endsWith(u'\\'))
            dataFolder.chop(1);
        m_userLexFolder = dataFolder + u"/qlx/quillestra/9.0/Spelling"_s;
        // Creates missing parent folders too, and does nothing harmful when the folder is already
        // there. The dictionary made further down needs it to exist.
        QDir().mkpath(m_userLexFolder);
        m_engine.SetUserLexPath(m_userLexFolder);
    }

    QString userFiles = m_engine.GetUserLexFiles();
    while (userFiles.endsWith(u' '))
        userFiles.chop(1);
    // One listed dictionary that exists is enough to keep the user's list. With "a.tlx,b.tlx" and
    // just b.tlx on disk the list stays as it is. The default dictionary steps in when none of
    // them is found.
    bool anyExists = false;
    for (const QString &file : userFiles.split(u',', Qt::SkipEmptyParts))
        anyExists = anyExists || QFileInfo(QDir(m_userLexFolder).filePath(file.trimmed())).isFile();
    if (!anyExists) {
        m_userDictPath = QDir(m_userLexFolder).filePath(kUserDictName);
        // An existing default dictionary is used again and not created anew, which would lose the
        // words in it.
        if (!QFileInfo::exists(m_userDictPath))
            CSpellingEngine::CreateLex(m_userDictPath, kAnyLanguage);
        m_engine.SetUserLexFiles(kUserDictName);
    }
    // Read back from the engine after the possible change above, so the member matches the list in
    // use.
    m_userLexFiles = m_engine.GetUserLexFiles();

    const int initialized = 1;
    GetSettingsStore().SetValue(SETTING_ENGINE_INITIALIZED, &initialized, nullptr);
    return true;
}

short CSpellingManager::CheckString(const QString &text, int &cursor, QString &problem, QString &other)
{
    return m_engine.CheckString(text, cursor, problem, other);
}

// Passes this manager on, so the dialog works with the same engine and not with whichever manager
// is installed globally.
int CSpellingManager::CheckTextDialog(QWidget *parent, QString &text)
{
    return GetSpellingDialogs().CheckText(parent, *this, text);
}

short CSpellingManager::ReplaceWord(QString &text, int cursor, const QString &word)
{
    return m_engine.ReplaceStringWord(text, cursor, word);
}

short CSpellingManager::EditUserDictionaries(QWidget *parent)
{
    return GetSpellingDialogs().EditUserDictionaries(parent, *this);
}

// The engine knows its lexicon files but not a language, so the current one is found by comparing
// file lists. Spaces and case are ignored, but the files must come in the same order. The first
// installed match wins, and null means that there is none.
const CSpellingLanguage *CSpellingManager::FindCurrentLanguage() const
{
    QString current = m_engine.GetMainLexFiles();
    current.remove(u' ');
    for (const auto &language : m_languages) {
        QString files;
        language->GetFiles(files);
        if (language->IsInstalled() && files.compare(current, Qt::CaseInsensitive) == 0)
            return language.get();
    }
    return nullptr;
}

// Sets the files and each setting that depends on the language together, so nothing of the
// previous language stays in force. The list set here is the one FindCurrentLanguage later
// matches.
void CSpellingManager::ApplyLanguage(const CSpellingLanguage &language)
{
    QString files;
    language.GetFiles(files);
    m_engine.SetMainLexFiles(files);
    m_engine.SetOption(SPELL_OPT_SPLIT_CONTRACTED, language.GetSplitContractedWords());
    m_engine.SetOption(SPELL_OPT_SPLIT_WORDS, language.GetSplitWords());
    m_engine.SetOption(SPELL_OPT_ALLOW_ACCENTED_CAPS, language.GetAllowAccentedCaps());
    m_engine.SetCharSet(language.GetCharSet());
}

// Does not ask whether the language is installed, unlike FindCurrentLanguage, so a message about
// missing dictionaries can still name the language that lacks them.
QString CSpellingManager::GetCurrentLanguageName() const
{
    QString current = m_engine.GetMainLexFiles();
    current.remove(u' ');
    for (const auto &language : m_languages) {
        QString files;
        language->GetFiles(files);
        if (files.compare(current, Qt::CaseInsensitive) == 0)
            return language->GetName();
    }
    // With no matching language the raw file list is the best name there is.
    return m_engine.GetMainLexFiles();
}

CSpellingManager &GetSpellingManager()
{
    // An installed manager takes precedence at each call. The local one is built at the first call
    // that finds none installed, and its Initialize is left to the caller.
    if (g_installed)
        return *g_installed;
    static CSpellingManager manager(GetProgramFolder());
    return manager;
}

// Takes no ownership and returns the manager installed before, so the caller can put it back.
// Passing null returns to the local instance.
CSpellingManager *InstallSpellingManager(CSpellingManager *manager)
{
    return std::exchange(g_installed, manager);
}

// Checks one text in place. Automatic changes are made directly in text, so they remain even if
// the user then cancels the dialog. Done lets a longer check go on to its next text, and Stopped
// ends it.
SpellCheckRun CheckTextSpelling(QWidget *parent, QString &text, const std::function<void()> &showField)
{
    CSpellingManager &manager = GetSpellingManager();
    const bool autoCorrect = manager.GetAutoCorrect() != 0;
    int cursor = 0;
    QString problem, other;
    short result = manager.CheckString(text, cursor, problem, other);
    // Each pass either makes one automatic change and checks on, or opens the dialog and leaves
    // the loop. The dialog takes the whole text, so it opens at most once per call.
    while (result >= 0 && result != SPELL_END_OF_TEXT) {
        // An auto-change the file cannot store goes to the dialog, which will not put it in untold.
        if (autoCorrect && result == SPELL_AUTO_CHANGE && CharactersOutsideCodePage(other).isEmpty()) {
            if (manager.ReplaceWord(text, cursor, other) < 0)
                break;
            // One replacement per position: the check goes on after the word put in, never over it.
            cursor += int(other.size());
            // Checks on from behind the new word: a three-letter word put in at position 4 moves
            // the cursor to 7. Without that step a replacement that is itself listed for a change
            // could be replaced again and again.
            result = manager.CheckString(text, cursor, problem, other);
            continue;
        }
        // Called just before the dialog, so a text that needs no answer from the user does not
        // bring its field forward. The function may be empty.
        if (showField)
            showField();
        const int dialog = manager.CheckTextDialog(parent, text);
        if (dialog == SPELL_CANCELLED)
            return SpellCheckRun::Stopped;
        // Reported here because the user would otherwise see the check end without a word.
        if (dialog == SPELL_ERR_NO_WINDOW) {
            PromptMessage(IDS_SPELLING_NO_WINDOW, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
            return SpellCheckRun::Stopped;
        }
        break;
    }
    // Only the engine's own check can bring this code here, since the loop passes to the dialog
    // with a result that is not negative.
    if (result == SPELL_ERR_NO_DICTIONARY) {
        PromptMessage(IDS_SPELLING_NO_DICTIONARY,
            PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION,
            {manager.GetCurrentLanguageName()});
        return SpellCheckRun::Stopped;
    }
    return SpellCheckRun::Done;
}
