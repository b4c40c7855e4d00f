/*
 * Converts entry names between stored bytes and text, and reduces a decoded name to a bare file
 * name or refuses it.
 */
#include "core/formats/ZipEntryName.h"

#include "base/Codec.h"

using namespace Qt::Literals::StringLiterals;

QString DecodeEntryName(const QByteArray &stored, unsigned long flags)
{
    // The flag declares the bytes UTF-8; without it they are the writer's ANSI code page.
    return (flags & ZIP_UTF8_NAME_FLAG) ? QString::fromUtf8(stored) : DecodeAnsi(stored);
}

QByteArray EncodeEntryName(const QString &name, bool &utf8)
{
    // A character the code page lacks does not survive the round trip, so the comparison fails and
    // UTF-8 is chosen.
    const QByteArray ansi = EncodeAnsi(name);
    utf8 = DecodeAnsi(ansi) != name;
    return utf8 ? name.toUtf8() : ansi;
}

QString NormalizeEntryName(const QString &entryName)
{
    QString normalized = entryName;
    return normalized.replace(u'\\', u'/');
}

std::optional<QString> SafeEntryFileName(const QString &entryName)
{
    const QString path = NormalizeEntryName(entryName);
    // "C:a.jpg" is refused although it has no separator.
    const bool hasDrive = path.size() >= 2 && path[1] == u':' && path[0].isLetter();
    if (path.isEmpty() || path.startsWith(u'/') || hasDrive)
        return std::nullopt;
    for (QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    }
    // Whole parts are compared: "a/../b" is refused, "a..b" passes.
    for (QStringView part : QStringView(path).tokenize(u'/')) {
        if (part == u".."_s)
            return std::nullopt;
    }
    // Without a separator lastIndexOf gives -1, so the slice starts at 0; "data/" leaves an empty
    // name.
    const QString fileName = path.sliced(path.lastIndexOf(u'/') + 1);
    if (fileName.isEmpty() || fileName == u"."_s)
        return std::nullopt;
    return fileName;
}
