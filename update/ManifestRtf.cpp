/*
 * Walks RTF text once, character by character, and collects what belongs to the visible document.
 * A stack with one flag per open group says whether text is hidden; braces push and pop it, and
 * hidden destinations set its top. Control words are split into name and number, and the few that
 * stand for characters are turned into them.
 */
#include "update/ManifestRtf.h"

#include <QStringDecoder>
#include <QStringList>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Groups whose text is not part of the document.
bool IsHiddenDestination(const QString &word)
{
    static const QStringList hidden = {u"fonttbl"_s, u"colortbl"_s, u"stylesheet"_s, u"info"_s, u"pict"_s,
        u"header"_s, u"footer"_s, u"listtable"_s, u"listoverridetable"_s, u"rsidtbl"_s, u"generator"_s,
        u"themedata"_s, u"datastore"_s, u"latentstyles"_s};
    return hidden.contains(word);
}

QChar FromCodePage(int byte)
{
    static QStringDecoder decoder("windows-1252");
    const char c = char(byte);
    const QString text = decoder.decode(QByteArrayView(&c, 1));
    return text.isEmpty() ? QChar(u'?') : text.front();
}

} // namespace

QString RtfToPlainText(const QString &rtf)
{
    QString out;
    std::vector<bool> hiddenStack{false};
    int skipAfterUnicode = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        const bool hidden = hiddenStack.back();
        if (c == u'{') {
            // A nested group inherits the hidden state, and its closing brace brings back that of
            // the group around it.
            hiddenStack.push_back(hidden);
            continue;
        }
        if (c == u'}') {
            // The bottom entry stays, so surplus closing braces cannot empty the stack that back()
            // reads.
            if (hiddenStack.size() > 1)
                hiddenStack.pop_back();
            continue;
        }
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\') {
            if (skipAfterUnicode > 0)
                --skipAfterUnicode;
            else if (!hidden)
                out += c;
            continue;
        }
        if (++i >= rtf.size())
            break;
        const QChar next = rtf[i];
        if (next == u'\\' || next == u'{' || next == u'}') {
            if (!hidden)
                out += next;
            continue;
        }
        if (next == u'*') {
            hiddenStack.back() = true; // an optional destination the reader does not know
            continue;
        }
        if (next == u'\'') {
            const int byte = rtf.mid(i + 1, 2).toInt(nullptr, 16);
            i += 2;
            if (skipAfterUnicode > 0)
                --skipAfterUnicode;
            else if (!hidden)
                out += FromCodePage(byte);
            continue;
        }
        if (!next.isLetter()) {
            if (next == u'~' && !hidden)
                out += QChar(0xA0);
            continue; // other control symbols
        }
        qsizetype end = i;
        while (end < rtf.size() && rtf[end].isLetter())
            ++end;
        const QString word = rtf.mid(i, end - i);
        qsizetype numberEnd = end;
        // A minus sign or first digit, then more digits: "\li-360" splits into "li" and -360.
        if (numberEnd < rtf.size() && (rtf[numberEnd] == u'-' || rtf[numberEnd].isDigit()))
            ++numberEnd;
        while (numberEnd < rtf.size() && rtf[numberEnd].isDigit())
            ++numberEnd;
        const int number = rtf.mid(end, numberEnd - end).toInt();
        // The loop adds one to i, so stopping on a space swallows it, while any other delimiter
        // needs the step back to be seen.
        i = numberEnd;
        if (i < rtf.size() && rtf[i] != u' ')
            --i; // the delimiter belongs to the text; a space is part of the control word
        if (IsHiddenDestination(word))
            hiddenStack.back() = true;
        else if (hidden)
            continue;
        else if (word == u"par"_s || word == u"line"_s)
            out += u'\n';
        else if (word == u"tab"_s)
            out += u'\t';
        else if (word == u"u"_s) {
            // RTF writes these numbers as signed 16-bit values, so code units above 32767 arrive
            // negative: -10179 becomes 55357.
            out += QChar(char16_t(number < 0 ? number + 65536 : number));
            skipAfterUnicode = 1;
        }
    }
    return out.trimmed();
}
