/*
 * Checks words against one hunspell dictionary and fetches suggestions, translating between Qt's
 * UTF-16 strings and whatever encoding the dictionary declares. The constructor opens the files
 * and sets up the converters; if that fails, m_impl stays null, and Spell then answers false and
 * Suggest an empty list. A word goes through Encode on its way to hunspell, and each suggestion
 * comes back through Decode. Dictionaries in UTF-8 skip iconv in both directions.
 */
#include "platform/spelling/HunspellDictionary.h"

#include <QFile>

#include <cerrno>
#include <iconv.h>
#include <optional>
#include <string>

#include <hunspell.hxx>

#include "platform/spelling/Logging.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Converts between UTF-8 and a dictionary's encoding with iconv, which knows every encoding hunspell
// dictionaries are written in. A character the target cannot hold fails the whole conversion.
class CIconv
{
public:
    CIconv(const char *to, const char *from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~CIconv()
    {
        // A failed iconv_open returns -1 rather than a handle, and that value must not reach
        // iconv_close.
        if (IsValid())
            iconv_close(m_handle);
    }
    CIconv(const CIconv &) = delete;
    CIconv &operator=(const CIconv &) = delete;

    bool IsValid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> Convert(const std::string &in) const
    {
        if (!IsValid())
            return std::nullopt;
        // Puts the descriptor back in its initial state, because an earlier call that stopped at a
        // bad character may have left it part way. The method is const but changes this state, so
        // two threads must not share one converter.
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        // Four bytes for each input byte plus 16, so a word of 5 bytes starts with room for 36 and
        // empty input still gets a buffer.
        std::string out(in.size() * 4 + 16, '\0');
        char *inPtr = const_cast<char *>(in.data());
        size_t inLeft = in.size();
        char *outPtr = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv(m_handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
                // A full output buffer is the one error that can be mended here; an invalid or
                // unconvertible character ends the conversion with no result.
                if (errno != E2BIG)
                    return std::nullopt;
                // resize may move the buffer, so the bytes written are counted first and outPtr is
                // rebuilt from that count. iconv has already advanced inPtr, so the next round
                // goes on where this one stopped.
                const size_t used = out.size() - outLeft;
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = out.size() - used;
            }
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t m_handle;
};

bool IsUtf8(const std::string &encoding)
{
    return encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8";
}

// hunspell names a few encodings the way no iconv does.
std::string IconvName(const std::string &encoding)
{
    if (encoding == "microsoft-cp1251")
        return "CP1251";
    if (encoding == "ISCII-DEVANAGARI")
        return "ISCII";
    return encoding;
}

} // namespace

struct CHunspellDictionary::Impl
{
    Impl(const QByteArray &aff, const QByteArray &dic)
        : hunspell(aff.constData(), dic.constData())
        , encoding(hunspell.get_dic_encoding())
        , utf8(IsUtf8(encoding))
        , toDictionary(IconvName(encoding).c_str(), "UTF-8")
        , fromDictionary("UTF-8", IconvName(encoding).c_str())
    {
    }

    std::optional<std::string> Encode(const QString &word) const
    {
        const QByteArray bytes = word.toUtf8();
        const std::string text(bytes.constData(), size_t(bytes.size()));
        if (utf8)
            return text;
        return toDictionary.Convert(text);
    }

    QString Decode(const std::string &text) const
    {
        if (utf8)
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        const std::optional<std::string> converted = fromDictionary.Convert(text);
        // A failed conversion gives an empty string, which Suggest leaves out of its list.
        return converted ? QString::fromUtf8(converted->data(), qsizetype(converted->size())) : QString();
    }

    // The order of these members matters, as they are initialised in it: encoding is read from
    // hunspell, and utf8 and both converters are made from encoding.
    Hunspell hunspell;
    std::string encoding;
    bool utf8;
    CIconv toDictionary;
    CIconv fromDictionary;
};

CHunspellDictionary::CHunspellDictionary(const QString &basePath)
    : m_basePath(basePath)
{
    const QString aff = basePath + u".aff"_s;
    const QString dic = basePath + u".dic"_s;
    // hunspell reports missing files only on stderr and then checks against an empty dictionary.
    if (!QFile::exists(aff) || !QFile::exists(dic))
        return;
    m_impl = std::make_unique<Impl>(QFile::encodeName(aff), QFile::encodeName(dic));
    // A UTF-8 dictionary works without converters, so only others are dropped here. Without
    // toDictionary no word could be encoded and every check would fail.
    if (!m_impl->utf8 && !m_impl->toDictionary.IsValid()) {
        qCDebug(lcSpelling) << "no converter for the encoding of" << basePath;
        m_impl.reset();
    }
}

CHunspellDictionary::~CHunspellDictionary() = default;

bool CHunspellDictionary::IsValid() const
{
    return m_impl != nullptr;
}

bool CHunspellDictionary::Spell(const QString &word) const
{
    if (!m_impl)
        return false;
    const std::optional<std::string> encoded = m_impl->Encode(word);
    // A word that could not be encoded counts as misspelled without asking hunspell.
    return encoded && m_impl->hunspell.spell(*encoded);
}

QStringList CHunspellDictionary::Suggest(const QString &word) const
{
    QStringList suggestions;
    if (!m_impl)
        return suggestions;
    const std::optional<std::string> encoded = m_impl->Encode(word);
    if (!encoded)
        return suggestions;
    for (const std::string &suggestion : m_impl->hunspell.suggest(*encoded)) {
        const QString text = m_impl->Decode(suggestion);
        if (!text.isEmpty())
            suggestions.append(text);
    }
    return suggestions;
}
