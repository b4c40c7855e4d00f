/*
 * Walks a text word by word and reports the first problem after a cursor, using hunspell
 * dictionaries, the user's word lists and the words ignored in this session. Setters for folders
 * and files only mark the loaded dictionaries as stale; the next call that needs them reloads
 * them. Each setter also writes its value to the option store, if there is one. A caller runs
 * CheckString repeatedly, moving the cursor on between calls, and may use Suggest and
 * ReplaceStringWord on the word it reports.
 */
#include "platform/spelling/SpellingEngine.h"

#include <QDir>
#include <QFileInfo>

#include "platform/spelling/HunspellDictionary.h"
#include "platform/spelling/LexiconTable.h"
#include "platform/spelling/Logging.h"
#include "platform/spelling/SpellingOptionStore.h"
#include "platform/spelling/UserDictionary.h"
#include "platform/spelling/WordScanner.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// SPELL_OPT_CASE_SENSITIVE and SPELL_OPT_SUGGEST_SPLIT are off by default, so IsKnownWord also
// tries other capitalisations and Suggest offers no split words.
constexpr unsigned kDefaultOptions = SPELL_OPT_IGNORE_DIGITS | SPELL_OPT_IGNORE_ALL_CAPS | SPELL_OPT_REPORT_DOUBLED
    | SPELL_OPT_PHONETIC | SPELL_OPT_TYPOGRAPHICAL | SPELL_OPT_IGNORE_DOMAINS | SPELL_OPT_ALLOW_ACCENTED_CAPS;

QStringList SplitList(const QString &list)
{
    QStringList names;
    // Blank items vanish as well as empty ones: "a.tlx, ,b.clx" gives two names.
    for (const QString &name : list.split(u',', Qt::SkipEmptyParts)) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            names.append(trimmed);
    }
    return names;
}

QString Capitalised(const QString &word)
{
    return word.left(1).toUpper() + word.mid(1).toLower();
}

// An auto-change takes the case of the word it replaces: "Teh" becomes "The", "TEH" "THE".
QString MatchCase(const QString &word, const QString &other)
{
    if (other.isEmpty() || word.isEmpty())
        return other;
    // A single capital such as "I" says nothing about all caps, so it falls to the next rule. The
    // comparison with toLower keeps out words without letters, such as "42", which equal their own
    // upper case.
    if (word.size() > 1 && word == word.toUpper() && word != word.toLower())
        return other.toUpper();
    if (word[0].isUpper() && other[0].isLower())
        return other.left(1).toUpper() + other.mid(1);
    return other;
}

} // namespace

CSpellingEngine::CSpellingEngine(const QStringList &systemFolders)
    : m_systemFolders(systemFolders)
    , m_options(kDefaultOptions)
    , m_autoCorrect(1)
    , m_minSuggestDepth(50)
    , m_charSet(1)
{
}

CSpellingEngine::~CSpellingEngine() = default;

void CSpellingEngine::SetOptionStore(ISpellingOptionStore *store)
{
    m_store = store;
    if (!store)
        return;
    // The values go straight into the members, not through the setters, which would write each one
    // back to the store. A value the store lacks gets the same default as in the constructor.
    m_mainLexPath = store->ReadText(u"MainLexPath"_s).value_or(QString());
    m_mainLexFiles = store->ReadText(u"MainLexFiles"_s).value_or(QString());
    m_userLexPath = store->ReadText(u"UserLexPath"_s).value_or(QString());
    m_userLexFiles = store->ReadText(u"UserLexFiles"_s).value_or(QString());
    m_options = unsigned(store->ReadNumber(u"Options"_s).value_or(int(kDefaultOptions)));
    m_autoCorrect = store->ReadNumber(u"AutoCorrect"_s).value_or(1);
    m_minSuggestDepth = store->ReadNumber(u"MinSuggestDepth"_s).value_or(50);
    m_charSet = store->ReadNumber(u"CharSet"_s).value_or(1);
    // The lists may differ now, so both sets of dictionaries are loaded anew at their next use.
    m_mainLoaded = m_userLoaded = false;
}

void CSpellingEngine::StoreText(const QString &name, const QString &value)
{
    if (m_store)
        m_store->WriteText(name, value);
}

void CSpellingEngine::StoreNumber(const QString &name, int value)
{
    if (m_store)
        m_store->WriteNumber(name, value);
}

void CSpellingEngine::SetMainLexPath(const QString &path)
{
    m_mainLexPath = path;
    // Loading waits until a dictionary is needed, so changing the path and then the files costs
    // one load, not two.
    m_mainLoaded = false;
    StoreText(u"MainLexPath"_s, path);
}

void CSpellingEngine::SetMainLexFiles(const QString &files)
{
    m_mainLexFiles = files;
    m_mainLoaded = false;
    StoreText(u"MainLexFiles"_s, files);
}

void CSpellingEngine::SetUserLexPath(const QString &path)
{
    m_userLexPath = path;
    m_userLoaded = false;
    StoreText(u"UserLexPath"_s, path);
}

void CSpellingEngine::SetUserLexFiles(const QString &files)
{
    m_userLexFiles = files;
    m_userLoaded = false;
    StoreText(u"UserLexFiles"_s, files);
}

void CSpellingEngine::SetOption(unsigned bit, int value)
{
    // Any nonzero value sets the bit. With options 0x104, clearing 0x100 leaves 0x4.
    m_options = value ? (m_options | bit) : (m_options & ~bit);
    StoreNumber(u"Options"_s, int(m_options));
}

void CSpellingEngine::SetAutoCorrect(int flag)
{
    m_autoCorrect = flag ? 1 : 0;
    StoreNumber(u"AutoCorrect"_s, m_autoCorrect);
}

void CSpellingEngine::SetMinSuggestDepth(int depth)
{
    m_minSuggestDepth = depth;
    StoreNumber(u"MinSuggestDepth"_s, depth);
}

void CSpellingEngine::SetCharSet(int charSet)
{
    m_charSet = charSet;
    StoreNumber(u"CharSet"_s, charSet);
}

QString CSpellingEngine::FindDictionary(const QString &lexiconFile, const QString &folder) const
{
    QStringList folders = m_systemFolders;
    const QString mainFolder = folder.isEmpty() ? m_mainLexPath : folder;
    if (!mainFolder.isEmpty())
        folders.prepend(mainFolder);
    // Names form the outer loop, so a better fitting name in a later folder beats a poorer one in
    // the main folder: for "nb", nb_NO in a system folder is taken before no_NO in the main
    // lexicon folder.
    for (const QString &name : HunspellNamesForLexicon(lexiconFile)) {
        for (const QString &candidate : folders) {
            const QString base = QDir(candidate).filePath(name);
            // Both files must be there, since hunspell needs the pair.
            if (QFileInfo(base + u".aff"_s).isFile() && QFileInfo(base + u".dic"_s).isFile())
                return base;
        }
    }
    return {};
}

bool CSpellingEngine::LexiconExists(const QString &lexiconFile, const QString &folder) const
{
    return !FindDictionary(lexiconFile, folder).isEmpty();
}

void CSpellingEngine::LoadMainDictionaries()
{
    if (m_mainLoaded)
        return;
    // Set before the work, so a list that yields no dictionary is not searched for again at every
    // check. A dictionary installed later is noticed only after a setter or SetOptionStore clears
    // the flag.
    m_mainLoaded = true;
    m_dictionaries.clear();
    QStringList loaded;
    for (const QString &file : SplitList(m_mainLexFiles)) {
        const QString base = FindDictionary(file, {});
        // The main file and its companion, such as ssceam.tlx and ssceam2.clx, lead to the same
        // hunspell dictionary, which is opened once.
        if (base.isEmpty() || loaded.contains(base))
            continue;
        auto dictionary = std::make_unique<CHunspellDictionary>(base);
        if (!dictionary->IsValid())
            continue;
        loaded.append(base);
        m_dictionaries.push_back(std::move(dictionary));
    }
    qCDebug(lcSpelling) << "main dictionaries" << loaded << "for" << m_mainLexFiles;
}

void CSpellingEngine::LoadUserDictionaries()
{
    if (m_userLoaded)
        return;
    m_userLoaded = true;
    m_userDictionaries.clear();
    for (const QString &file : SplitList(m_userLexFiles)) {
        auto dictionary = std::make_unique<CUserDictionary>(QDir(m_userLexPath).filePath(file));
        QString error;
        // A list that cannot be read stays in its place without entries, so the order still
        // follows m_userLexFiles.
        if (!dictionary->Load(&error))
            qCDebug(lcSpelling) << "user dictionary" << dictionary->GetPath() << "not read:" << error;
        m_userDictionaries.push_back(std::move(dictionary));
    }
}

bool CSpellingEngine::HasMainDictionary()
{
    LoadMainDictionaries();
    return !m_dictionaries.empty();
}

bool CSpellingEngine::CreateLex(const QString &path, int languageId, QString *error)
{
    QString language;
    // The id packs two characters, the first in the high byte: 0x656E gives "en". Zero or a
    // negative id leaves the language empty, and the file then gets no language line.
    if (languageId > 0)
        language = QString(QChar(char16_t((languageId >> 8) & 0xFF))) + QChar(char16_t(languageId & 0xFF));
    return CUserDictionary::Create(path, language, error);
}

// Loads nothing itself: callers must have run LoadMainDictionaries, or only the ignored words
// count.
bool CSpellingEngine::IsKnownWord(const QString &word)
{
    if (m_ignored.contains(word.toLower()))
        return true;
    const bool caseSensitive = m_options & SPELL_OPT_CASE_SENSITIVE;
    for (const auto &dictionary : m_dictionaries) {
        if (dictionary->Spell(word))
            return true;
        // "THE" passes as "the" and "PARIS" as "Paris". It also lets "paris" pass, because the
        // capitalised form is known.
        if (!caseSensitive && (dictionary->Spell(word.toLower()) || dictionary->Spell(Capitalised(word))))
            return true;
    }
    return false;
}

short CSpellingEngine::CheckString(const QString &text, int &cursor, QString &problem, QString &other)
{
    problem.clear();
    other.clear();
    // A cursor at the very end is valid and gives SPELL_END_OF_TEXT.
    if (cursor < 0 || cursor > text.size())
        return SPELL_ERR_ARGUMENT;
    LoadMainDictionaries();
    if (m_dictionaries.empty())
        return SPELL_ERR_NO_DICTIONARY;
    LoadUserDictionaries();

    int pos = cursor;
    // Starts empty in every call, so a double is seen only when both words lie after the cursor.
    // Calling again from the cursor of a reported double therefore does not report it twice: in
    // "the the" the second call starts at 4 and sees one word.
    std::optional<SWordSpan> previous;
    CWordScanner scanner(text, m_options & SPELL_OPT_IGNORE_DOMAINS);
    while (const std::optional<SWordSpan> span = scanner.FindNext(pos)) {
        pos = span->End();
        const QString word = text.mid(span->start, span->length);
        // The comparison ignores case, so "The the" is a double, while the letter test lets
        // repeated numbers such as "10 10" pass.
        if ((m_options & SPELL_OPT_REPORT_DOUBLED) && previous && OnlyBlanksBetween(text, previous->End(), span->start)
            && text.mid(previous->start, previous->length).compare(word, Qt::CaseInsensitive) == 0
            && word.front().isLetter()) {
            cursor = span->start;
            problem = word;
            return SPELL_DOUBLED_WORD;
        }
        // Set before the ignore test, so a word the options skip can still be the first half of a
        // double.
        previous = span;
        if (IsIgnoredWord(word, m_options))
            continue;
        const CUserDictionary::SEntry *entry = nullptr;
        // The first user dictionary that holds the word decides, so the order of the list matters.
        for (const auto &dictionary : m_userDictionaries) {
            if ((entry = dictionary->Find(word)))
                break;
        }
        if (entry && entry->action == CUserDictionary::Action::AutoChange) {
            cursor = span->start;
            problem = word;
            other = MatchCase(word, entry->other);
            return SPELL_AUTO_CHANGE;
        }
        // An entry with any action but AutoChange makes the word accepted, without asking the main
        // dictionaries.
        if (entry || IsKnownWord(word))
            continue;
        cursor = span->start;
        problem = word;
        return SPELL_MISSPELLED;
    }
    cursor = int(text.size());
    return SPELL_END_OF_TEXT;
}

short CSpellingEngine::ReplaceStringWord(QString &text, int cursor, const QString &word) const
{
    if (cursor < 0 || cursor >= text.size())
        return SPELL_ERR_ARGUMENT;
    // The cursor must stand at the start of a word, not inside one.
    if (cursor > 0 && FindNextWord(text, cursor - 1, false).value_or(SWordSpan{}).start == cursor - 1)
        return SPELL_ERR_ARGUMENT;
    const std::optional<SWordSpan> span = FindNextWord(text, cursor, false);
    if (!span || span->start != cursor)
        return SPELL_ERR_ARGUMENT;
    // The caller's cursor stays at the start of the new word; to go on behind it, the caller adds
    // the length of word.
    text.replace(span->start, span->length, word);
    return SPELL_OK;
}

QStringList CSpellingEngine::Suggest(const QString &word)
{
    QStringList suggestions;
    if (word.trimmed().isEmpty())
        return suggestions;
    LoadMainDictionaries();
    LoadUserDictionaries();
    // Replacements from the user's lists come first, and removeDuplicates below keeps the first of
    // equal suggestions, so they stay on top.
    for (const auto &dictionary : m_userDictionaries) {
        const CUserDictionary::SEntry *entry = dictionary->Find(word);
        if (entry && entry->action == CUserDictionary::Action::AutoChange)
            suggestions.append(MatchCase(word, entry->other));
    }
    for (const auto &dictionary : m_dictionaries)
        suggestions.append(dictionary->Suggest(word));
    if (m_options & SPELL_OPT_SUGGEST_SPLIT) {
        // Tries every cut: "alot" at k = 1 gives "a lot" if both parts are known. Ignored words
        // count as known here too.
        for (int k = 1; k < word.size(); ++k) {
            const QString left = word.left(k), right = word.mid(k);
            if (IsKnownWord(left) && IsKnownWord(right))
                suggestions.append(left + u' ' + right);
        }
    }
    suggestions.removeDuplicates();
    return suggestions;
}

void CSpellingEngine::IgnoreWord(const QString &word)
{
    m_ignored.insert(word.toLower());
}

void CSpellingEngine::ForgetIgnoredWord(const QString &word)
{
    m_ignored.remove(word.toLower());
}

std::vector<CUserDictionary *> CSpellingEngine::GetUserDictionaries()
{
    // The pointers belong to the engine and die when the user lists are reloaded, which happens at
    // the first use after their path, files or store changed.
    LoadUserDictionaries();
    std::vector<CUserDictionary *> dictionaries;
    for (const auto &dictionary : m_userDictionaries)
        dictionaries.push_back(dictionary.get());
    return dictionaries;
}
