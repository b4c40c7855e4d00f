#include "base/XmlBounds.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Char>
bool StartsWith(const Char *at, const Char *end, const char *ascii)
{
    for (; *ascii; ++ascii, ++at) {
        if (at == end || *at != Char(*ascii))
            return false;
    }
    return true;
}

// The position just after the first closing text at or after at; end when there is none.
template <typename Char>
const Char *SkipPast(const Char *at, const Char *end, const char *closing)
{
    for (; at != end; ++at) {
        if (StartsWith(at, end, closing))
            return at + qstrlen(closing);
    }
    return end;
}

template <typename Char>
QString Check(const Char *at, const Char *end, int maxAttributes)
{
    while (at != end) {
        if (*at != Char('<')) {
            ++at;
            continue;
        }
        if (StartsWith(at, end, "<!--")) {
            at = SkipPast(at + 4, end, "-->");
        } else if (StartsWith(at, end, "<![CDATA[")) {
            at = SkipPast(at + 9, end, "]]>");
        } else if (StartsWith(at, end, "<!")) {
            return u"the document declares a document type"_s;
        } else if (StartsWith(at, end, "<?")) {
            at = SkipPast(at + 2, end, "?>");
        } else if (StartsWith(at, end, "</")) {
            at = SkipPast(at + 2, end, ">");
        } else {
            // A start tag: each attribute has one "=" outside the quoted values.
            int attributes = 0;
            Char quote = 0;
            for (++at; at != end; ++at) {
                if (quote) {
                    if (*at == quote)
                        quote = 0;
                } else if (*at == Char('"') || *at == Char('\'')) {
                    quote = *at;
                } else if (*at == Char('=')) {
                    if (++attributes > maxAttributes)
                        return u"an element has more than %1 attributes"_s.arg(maxAttributes);
                } else if (*at == Char('>')) {
                    ++at;
                    break;
                }
            }
        }
    }
    return {};
}

} // namespace

QString CheckXmlBounds(QStringView text, int maxAttributes)
{
    return Check(text.utf16(), text.utf16() + text.size(), maxAttributes);
}

QString CheckXmlBounds(QByteArrayView bytes, int maxAttributes)
{
    return Check(bytes.data(), bytes.data() + bytes.size(), maxAttributes);
}
