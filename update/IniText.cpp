/*
 * Reads a leading decimal number without ever failing: parsing stops at the first other character,
 * so "12abc" gives 12 and "abc" gives 0.
 */
#include "update/IniText.h"

quint32 ScanUnsigned(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint32 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + quint32(text[i].unicode() - u'0'); // wraps as the C conversion does
    return negative ? quint32(0) - value : value;
}
