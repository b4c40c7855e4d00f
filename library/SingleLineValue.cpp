#include "library/SingleLineValue.h"

using namespace Qt::Literals::StringLiterals;

QString SingleLineValue(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QChar(0)))
        return text;
    QString out = text;
    out.replace(u"\r\n"_s, u" "_s);
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    out.remove(QChar(0));
    return out;
}
