/*
 * Works out, for each language, which lexicon files it needs and which engine settings go with it.
 * An entry is either built in, with its answers computed from its code and id, or stored, with its
 * answers carried along. The id tells the two apart: the getters first test it for 0 and then
 * return the stored value. Whether a lexicon is present is asked through a callback, so this code
 * touches no files itself.
 */
#include "spelling/SpellingLanguage.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SBuiltinLanguage
{
    const char *name;
    const char *code;
    const char *id; // null: the code's letters
};

// The codes are the letters used in lexicon file names and do not all follow ISO 639: "sw" is
// Swedish here and "si" is Swahili. The last five rows have their own code but borrow the id of a
// base language, so "la" is treated as "am" wherever the id decides. The settings number the
// languages in this order.
constexpr SBuiltinLanguage kBuiltinLanguages[] = {
    {"Afrikaans", "af", nullptr},
    {"American English", "am", nullptr},
    {"Arabic", "ar", nullptr},
    {"Byelorussian", "be", nullptr},
    {"Bulgarian", "bg", nullptr},
    {"British English", "br", nullptr},
    {"Canadian English", "ca", nullptr},
    {"Norwegian (Bokmal)", "nb", nullptr},
    {"Norwegian (Nynorsk)", "nn", nullptr},
    {"Czech", "cs", nullptr},
    {"Danish", "da", nullptr},
    {"Dutch", "du", nullptr},
    {"Greek", "el", nullptr},
    {"Esperanto", "eo", nullptr},
    {"Estonian", "et", nullptr},
    {"Basque", "eu", nullptr},
    {"Finnish", "fi", nullptr},
    {"Faroese", "fo", nullptr},
    {"French (European)", "fr", nullptr},
    {"German", "ge", nullptr},
    {"German (Post Reform)", "gn", nullptr},
    {"German (Pre Reform)", "go", nullptr},
    {"Croatian", "hr", nullptr},
    {"Hungarian", "hu", nullptr},
    {"Icelandic", "is", nullptr},
    {"Italian", "it", nullptr},
    {"Hebrew", "iw", nullptr},
    {"Yiddish", "ji", nullptr},
    {"Greenlandic", "kl", nullptr},
    {"Lithuanian", "lt", nullptr},
    {"Latvian", "lv", nullptr},
    {"Macedonian", "mk", nullptr},
    {"Maltese", "mt", nullptr},
    {"Brazilian Portuguese", "pb", nullptr},
    {"Polish", "pl", nullptr},
    {"Portuguese (Iberian)", "po", nullptr},
    {"Romanic", "rm", nullptr},
    {"Romanian", "ro", nullptr},
    {"Russian", "ru", nullptr},
    {"Catalan", "sc", nullptr},
    {"Swahili", "si", nullptr},
    {"Slovak", "sk", nullptr},
    {"Slovenian", "sl", nullptr},
    {"Spanish", "sp", nullptr},
    {"Albanian", "sq", nullptr},
    {"Serbian", "sr", nullptr},
    {"Swedish", "sw", nullptr},
    {"Turkish", "tu", nullptr},
    {"Ukrainian", "uk", nullptr},
    {"French (Canadian)", "fc", "fr"},
    {"American English Legal", "la", "am"},
    {"British English Legal", "lb", "br"},
    {"American English Medical", "ma", "am"},
    {"British English Medical", "mb", "br"},
};

// Packs two letters into one number with the first in the high byte: "am" is 0x61 and 0x6D, giving
// 0x616D. The string must have at least two characters.
unsigned short LanguageId(const char *letters)
{
    return static_cast<unsigned short>(
        (static_cast<unsigned char>(letters[0]) << 8) | static_cast<unsigned char>(letters[1]));
}

// Undoes LanguageId: 0x6672 gives "fr".
QString IdLetters(unsigned short id)
{
    return QString(QChar(char16_t(id >> 8))) + QChar(char16_t(id & 0xFF));
}

bool CodeIs(const QString &code, const char *letters)
{
    return code.compare(QLatin1StringView(letters), Qt::CaseInsensitive) == 0;
}

bool CodeIsOneOf(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *letters : codes) {
        if (CodeIs(code, letters))
            return true;
    }
    return false;
}

} // namespace

CSpellingLanguage::CSpellingLanguage(
    const QString &name, const QString &code, unsigned short builtinId, FileTest fileExists)
    : m_name(name)
    , m_code(code)
    , m_builtinId(builtinId)
    , m_fileExists(std::move(fileExists))
{
}

// Leaves m_builtinId at 0, which makes the getters answer from m_stored.
CSpellingLanguage::CSpellingLanguage(const SStored &stored, FileTest fileExists)
    : m_name(stored.name)
    , m_code(stored.code)
    , m_stored(stored)
    , m_fileExists(std::move(fileExists))
{
    // Spaces go first, so a list of nothing but spaces also gets the default. The manager compares
    // this list with the engine's after removing the spaces there as well.
    m_stored.files.remove(u' ');
    if (m_stored.files.isEmpty())
        m_stored.files = DefaultFiles(m_code);
}

QString CSpellingLanguage::DefaultFiles(const QString &code)
{
    // For the code "am" this gives "ssceam.tlx,ssceam2.clx".
    return u"ssce"_s + code + u".tlx,ssce"_s + code + u"2.clx"_s;
}

// Fills files in either case. The result tells StoreLanguages whether the list has to be written,
// because a default one can be derived from the code again.
bool CSpellingLanguage::GetFiles(QString &files) const
{
    if (m_builtinId == 0) {
        files = m_stored.files;
        return true;
    }
    // The legal and medical variants add their own two lexicons to the two of the base language.
    // "fc" has no case here and gets its own default files, although it shares the id of "fr".
    if (CodeIs(m_code, "la"))
        files = u"ssceam.tlx,ssceam2.clx,sscela.tlx,sscela2.clx"_s;
    else if (CodeIs(m_code, "lb"))
        files = u"sscebr.tlx,sscebr2.clx,sscelb.tlx,sscelb2.clx"_s;
    else if (CodeIs(m_code, "ma"))
        files = u"ssceam.tlx,ssceam2.clx,sscema.tlx,sscema2.clx"_s;
    else if (CodeIs(m_code, "mb"))
        files = u"sscebr.tlx,sscebr2.clx,sscemb.tlx,sscemb2.clx"_s;
    else {
        files = DefaultFiles(m_code);
        return false;
    }
    return true;
}

int CSpellingLanguage::GetAllowAccentedCaps() const
{
    if (m_builtinId == 0)
        return m_stored.allowAccentedCaps;
    // Tested by code and not by id, because "fc" and "fr" share an id but differ here: 0 for "fc"
    // and 1 for "fr".
    return CodeIs(m_code, "fc") ? 0 : 1;
}

int CSpellingLanguage::GetSplitContractedWords() const
{
    if (m_builtinId == 0)
        return m_stored.splitContractedWords;
    return CodeIsOneOf(m_code, {"fc", "fr", "it"}) ? 1 : 0;
}

int CSpellingLanguage::GetSplitWords() const
{
    if (m_builtinId == 0)
        return m_stored.splitWords;
    // Decided by id, unlike the two settings above, so a variant follows its base language.
    return CodeIsOneOf(IdLetters(m_builtinId), {"fi", "ge", "gn", "go"}) ? 1 : 0;
}

int CSpellingLanguage::GetCharSet() const
{
    if (m_builtinId == 0)
        return m_stored.charSet;
    // The id is used, so "lb" is looked up as "br". No letters appear in two groups, so the order
    // of the tests does not matter. An id in none of them gets 1, which is also the default of a
    // stored entry.
    const QString id = IdLetters(m_builtinId);
    if (CodeIs(id, "ar"))
        return 6;
    if (CodeIsOneOf(id, {"be", "bg", "mk", "ru", "sr", "uk"}))
        return 5;
    if (CodeIsOneOf(id, {"cs", "hr", "hu", "pl", "ro", "sk", "sl"}))
        return 2;
    if (CodeIs(id, "el"))
        return 7;
    if (CodeIsOneOf(id, {"eo", "mt"}))
        return 3;
    if (CodeIsOneOf(id, {"et", "kl", "lt", "lv"}))
        return 4;
    if (CodeIsOneOf(id, {"iw", "ji"}))
        return 8;
    if (CodeIs(id, "tu"))
        return 9;
    return 1;
}

// One absent file is enough for false. Without a file test nothing counts as present, so a
// language with files is then reported as not installed.
bool CSpellingLanguage::IsInstalled() const
{
    QString files;
    GetFiles(files);
    for (const QString &file : files.split(u',', Qt::SkipEmptyParts)) {
        if (!m_fileExists || !m_fileExists(file.trimmed()))
            return false;
    }
    return true;
}

std::vector<std::unique_ptr<CSpellingLanguage>> CSpellingLanguage::CreateBuiltinTable(const FileTest &fileExists)
{
    std::vector<std::unique_ptr<CSpellingLanguage>> table;
    for (const SBuiltinLanguage &entry : kBuiltinLanguages) {
        // Each entry gets its own copy of the file test, so the caller's object need not outlive
        // the table.
        table.push_back(std::make_unique<CSpellingLanguage>(QString::fromLatin1(entry.name),
            QString::fromLatin1(entry.code),
            LanguageId(entry.id ? entry.id : entry.code),
            fileExists));
    }
    return table;
}
