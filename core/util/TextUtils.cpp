#include "core/util/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Qt::Literals::StringLiterals;

QString &TruncateWithEllipsis(QString &text, qsizetype n, bool ellipsis)
{
    if (text.isEmpty() || text.size() <= n)
        return text;
    n = std::max<qsizetype>(n, 0);
    text.truncate(n);
    if (ellipsis) {
        const qsizetype dots = std::min<qsizetype>(3, n);
        text.replace(n - dots, dots, QString(dots, u'.'));
    }
    return text;
}

QStringList SplitString(const QString &text, const QString &separator)
{
    QStringList items;
    QString remaining = text;
    while (!remaining.isEmpty()) {
        const qsizetype pos = separator.isEmpty() ? -1 : remaining.indexOf(separator);
        if (pos > 0) {
            items.append(remaining.left(pos).trimmed());
            remaining = remaining.mid(pos + separator.size());
        } else {
            items.append(remaining.trimmed());
            remaining.clear();
        }
    }
    return items;
}

bool StringListsEqual(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString GetLastErrorText(int errorCode)
{
    char buffer[256] = {};
    // The GNU strerror_r returns its text, which may or may not be the buffer.
    const char *text = strerror_r(errorCode, buffer, sizeof(buffer));
    return QString::fromLocal8Bit(text).trimmed();
}

bool ReleaseStringAndSucceed(const QString &)
{
    return true;
}

int ParseLeadingInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text.at(i).unicode() - u'0'), qint64(1) << 32);
    value = negative ? -value : value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString EscapeControlCharacters(const QString &text, bool keepLineBreaks)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        if (!control || (keepLineBreaks && u == u'\n'))
            escaped += c;
        else
            escaped += u"\\x%1"_s.arg(unsigned(u), 2, 16, QChar(u'0'));
    }
    return escaped;
}
