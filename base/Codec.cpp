/*
 * Turns stored bytes into text and back by handing each call to the one code page in use. That
 * page is a process-wide pointer: while a CScopedAnsiCodePage has set it, its page answers; while
 * it is null, the page worked out once from the locale variables does. Locale names map to a code
 * page number through two script exceptions, a territory check for Chinese and then a language
 * table. The text helpers at the end ask the same page what it can hold, so their answers change
 * with it. A buffer sized with MaxAnsiBytes must therefore be filled before the page in use
 * changes.
 */
#include "base/Codec.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/AnsiCodePage.h"

namespace {

// The code page a CScopedAnsiCodePage chose; null for the system's.
std::atomic<const CAnsiCodePage *> chosenCodePage = nullptr;

const CAnsiCodePage &SystemCodePage()
{
    // A lambda's deduced return type drops references, so the pages travel as std::cref and the
    // static binds to the page itself, not to a copy. Find gives null for a page it cannot build;
    // Windows-1252 then stands in, and that outcome also lasts for the process.
    static const CAnsiCodePage &system = [] {
        const CAnsiCodePage *page = CAnsiCodePage::Find(SystemAnsiCodePage());
        return page ? std::cref(*page) : std::cref(CAnsiCodePage::Western());
    }();
    return system;
}

struct SLanguageCodePage
{
    // Compared whole and in lower case, so "pl" never matches a longer code that begins with it.
    std::string_view language;
    int codePage;
};

// The code page of the Windows system locale of each language that does not use Windows-1252.
// clang-format off
constexpr SLanguageCodePage kLanguageCodePages[] = {
    {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"hr", 1250}, {"sl", 1250}, {"ro", 1250},
    {"sq", 1250}, {"bs", 1250}, {"dsb", 1250}, {"hsb", 1250},
    {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"sr", 1251}, {"mk", 1251}, {"kk", 1251},
    {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"ba", 1251}, {"tg", 1251}, {"sah", 1251},
    {"el", 1253},
    {"tr", 1254}, {"az", 1254}, {"uz", 1254},
    {"he", 1255}, {"iw", 1255}, {"yi", 1255},
    {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"ps", 1256}, {"ug", 1256}, {"ckb", 1256}, {"sd", 1256},
    {"lt", 1257}, {"lv", 1257}, {"et", 1257},
    {"vi", 1258},
    {"th", 874},
    {"ja", 932},
    {"zh", 936},
    {"ko", 949},
};
// clang-format on

} // namespace

const CAnsiCodePage &ActiveAnsiCodePage()
{
    // Relaxed order makes only the pointer read atomic; it orders nothing else between threads.
    // The pointer stays usable because Find keeps its pages for the whole process.
    if (const CAnsiCodePage *chosen = chosenCodePage.load(std::memory_order_relaxed))
        return *chosen;
    return SystemCodePage();
}

int AnsiCodePage()
{
    return ActiveAnsiCodePage().Number();
}

int AnsiCodePageForLocale(QByteArrayView locale)
{
    // language[_territory][.codeset][@modifier]
    const qsizetype languageEnd = std::min({locale.indexOf('_') < 0 ? locale.size() : locale.indexOf('_'),
        locale.indexOf('.') < 0 ? locale.size() : locale.indexOf('.'),
        locale.indexOf('@') < 0 ? locale.size() : locale.indexOf('@')});
    // For "pl_PL.UTF-8" the separators stand at 2 and 5, so the language is "pl". A name without
    // separators, such as "C", is taken whole.
    const QByteArray language = locale.first(languageEnd).toByteArray().toLower();
    const qsizetype at = locale.indexOf('@');
    const QByteArray modifier = at < 0 ? QByteArray() : locale.sliced(at + 1).toByteArray().toLower();
    QByteArray territory;
    // Holds only when "_" is the first separator. An underscore inside a codeset or modifier
    // starts no territory, and a missing one gives -1, which languageEnd never is.
    if (locale.indexOf('_') == languageEnd) {
        const QByteArrayView rest = locale.sliced(languageEnd + 1);
        qsizetype end = rest.size();
        // The territory ends at the nearer of "." and "@", or at the end of the name: "PL.UTF-8"
        // gives "PL".
        for (char stop : {'.', '@'}) {
            if (const qsizetype found = rest.indexOf(stop); found >= 0)
                end = std::min(end, found);
        }
        territory = rest.first(end).toByteArray().toUpper();
    }
    // Serbian and Uzbek in Cyrillic or Latin letters, as the modifier says.
    if (language == "sr" && modifier == "latin")
        return 1250;
    if (language == "uz" && modifier == "cyrillic")
        return 1251;
    // Has to come before the table, whose "zh" entry knows no territory: "zh_TW" gives 950, while
    // "zh_CN" falls through to 936.
    if (language == "zh" && (territory == "TW" || territory == "HK" || territory == "MO"))
        return 950;
    const std::string_view name(language.constData(), size_t(language.size()));
    for (const SLanguageCodePage &entry : kLanguageCodePages) {
        if (entry.language == name)
            return entry.codePage;
    }
    return 1252;
}

int AnsiCodePageOfEnvironment()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        // An empty variable counts as unset and the next is tried. The first one with a value
        // decides, even when its language is unknown: LC_ALL=C gives 1252 whatever LANG says.
        if (value && *value)
            return AnsiCodePageForLocale(QByteArrayView(value, qsizetype(std::strlen(value))));
    }
    return 1252;
}

int SystemAnsiCodePage()
{
    static const int codePage = AnsiCodePageOfEnvironment();
    return codePage;
}

// The initializer reads the earlier choice before the body replaces it. Nested scopes must end in
// reverse order of creation, or an outer choice comes back too soon.
CScopedAnsiCodePage::CScopedAnsiCodePage(int codePage)
    : m_previous(chosenCodePage.load())
{
    const CAnsiCodePage *page = CAnsiCodePage::Find(codePage);
    // Stores a real page even for an unsupported number, since null would mean the system's page
    // instead.
    chosenCodePage.store(page ? page : &CAnsiCodePage::Western());
}

CScopedAnsiCodePage::~CScopedAnsiCodePage()
{
    // A null m_previous puts the system's page back in use.
    chosenCodePage.store(m_previous);
}

QString DecodeAnsi(const char *bytes, qsizetype length)
{
    return ActiveAnsiCodePage().Decode(bytes, length);
}

QString DecodeAnsi(const QByteArray &bytes)
{
    return DecodeAnsi(bytes.constData(), bytes.size());
}

qsizetype EncodeAnsi(QStringView text, char *out)
{
    return ActiveAnsiCodePage().Encode(text, out);
}

qsizetype EncodeAnsiShown(QStringView text, char *out)
{
    return ActiveAnsiCodePage().Encode(text, out, CAnsiCodePage::EEscapes::Shown);
}

QByteArray EncodeAnsiShown(QStringView text)
{
    // Allocates for the worst case without clearing it, then cuts to what was written: under 932,
    // "abc" reserves 6 bytes and keeps 3.
    QByteArray bytes(MaxAnsiBytes(text.size()), Qt::Uninitialized);
    bytes.truncate(EncodeAnsiShown(text, bytes.data()));
    return bytes;
}

QByteArray EncodeAnsi(const QString &text)
{
    return ActiveAnsiCodePage().Encode(text);
}

qsizetype MaxAnsiBytes(qsizetype units)
{
    return units * ActiveAnsiCodePage().MaxBytesPerUnit();
}

qsizetype AnsiByteLength(QStringView text)
{
    return ActiveAnsiCodePage().EncodedLength(text);
}

qsizetype AnsiUnitsWithin(QStringView text, qsizetype maxBytes)
{
    const CAnsiCodePage &page = ActiveAnsiCodePage();
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype units =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        bytes += page.EncodedLength(text.sliced(i, units));
        // The character that crosses the limit is not counted. Under 932, two double-byte
        // characters with maxBytes 3 come to 2 and then 4 bytes, so the result is 1 unit.
        if (bytes > maxBytes)
            break;
        i += units;
    }
    return i;
}

bool IsAnsiLeadByte(char byte)
{
    return ActiveAnsiCodePage().IsLeadByte(static_cast<unsigned char>(byte));
}

char EncodeAnsiChar(QChar c)
{
    const quint16 code = ActiveAnsiCodePage().CodeOf(c.unicode());
    // One test covers both refusals: a double-byte code and NO_CODE (0xFFFF) are each at least
    // 0x100.
    return code < 0x100 ? char(code) : '?';
}

QString ThroughCodePage(const QString &text)
{
    const CAnsiCodePage &page = ActiveAnsiCodePage();
    // Texts whose every unit the code page keeps as itself come back as they are, byte escapes too.
    // Under 1258 a combining mark may join the letter before it on the way back, and a kept lead byte
    // may give way to what follows it: such a text goes the whole way.
    const bool fits = std::all_of(text.cbegin(), text.cend(), [&page](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80
            || (page.KeepsUnit(u) && !(page.Number() == 1258 && u >= 0x0300 && u <= 0x036F)
                && !(CAnsiCodePage::IsByteEscape(u) && page.IsLeadByte(quint8(u & 0xFF))));
    });
    return fits ? text : DecodeAnsi(EncodeAnsi(text));
}

QString WithoutByteEscapes(const QString &text)
{
    const auto isEscape = [](QChar c) { return CAnsiCodePage::IsByteEscape(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), isEscape))
        return text;
    // The copy shares its data until the non-const begin() detaches it, so the caller's text stays
    // unchanged. Units are replaced one for one, which keeps length and positions.
    QString shown = text;
    std::replace_if(shown.begin(), shown.end(), isEscape, QChar(QChar::ReplacementCharacter));
    return shown;
}

namespace {

// The length of the character at i: two for a surrogate pair, one otherwise (a lone surrogate too).
qsizetype CharacterLength(QStringView text, qsizetype i)
{
    return QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())
        ? 2
        : 1;
}

} // namespace

QString CharactersOutsideCodePage(QStringView text)
{
    const CAnsiCodePage &page = ActiveAnsiCodePage();
    QString outside;
    for (qsizetype i = 0; i < text.size();) {
        const QStringView character = text.mid(i, CharacterLength(text, i));
        // Looks the character up in the result so far, which keeps first-come order without a
        // separate set; the cost grows with the number of different characters found.
        if (!page.Holds(character) && !outside.contains(character))
            outside += character;
        i += character.size();
    }
    return outside;
}

QString KeepCodePageCharacters(QStringView text)
{
    const CAnsiCodePage &page = ActiveAnsiCodePage();
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView character = text.mid(i, CharacterLength(text, i));
        if (page.Holds(character))
            kept += character;
        i += character.size();
    }
    return kept;
}
