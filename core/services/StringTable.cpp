/*
 * Serves the program's texts by number from a table that is read out of the compiled-in string
 * files at the first look-up and then kept for the life of the process. LoadTable splits each file
 * into lines, parses the id before the tab and unescapes the rest. FormatResString looks up a text
 * and puts the arguments into it, scanning the text to choose between numbered and printf fields.
 * An unknown id gives an empty text; HasResString tells that apart from an entry that is empty.
 */
#include "core/services/StringTable.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include "core/services/Logging.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Consumes a backslash together with the character after it, so an escaped backslash followed by n
// gives a backslash and the letter n, not a line break. An unknown escape gives the character
// itself, and a lone backslash at the end is kept.
QString Unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else
            out += next;
    }
    return out;
}

QHash<unsigned, QString> LoadTable()
{
    QHash<unsigned, QString> table;
    const QDir dir(u":/strings"_s);
    for (const QString &name : dir.entryList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcCore) << "string table file cannot be read:" << name;
            continue;
        }
        // Our own resource, kept in UTF-8; not a stored file of the program.
        const QString content = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(content).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            bool ok = false;
            // A line with no tab, or with the tab first, leaves ok false and is skipped just like
            // one whose id is not a number.
            const unsigned id = tab > 0 ? line.left(tab).toUInt(&ok) : 0;
            if (!ok) {
                qCWarning(lcCore) << "malformed string table line in" << name << ":" << line;
                continue;
            }
            // A repeated id is only warned about: insert replaces the entry, so the last
            // definition wins, with files taken in name order.
            if (table.contains(id))
                qCWarning(lcCore) << "string id defined twice:" << id;
            table.insert(id, Unescape(line.mid(tab + 1)));
        }
    }
    return table;
}

const QHash<unsigned, QString> &Table()
{
    static const QHash<unsigned, QString> table = LoadTable();
    return table;
}

} // namespace

QString LoadResString(unsigned id)
{
    return Table().value(id);
}

bool HasResString(unsigned id)
{
    return Table().contains(id);
}

namespace {

bool HasNumberedField(const QString &format)
{
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        if (format[i] == u'%' && format[i + 1] >= u'1' && format[i + 1] <= u'9')
            return true;
    }
    return false;
}

} // namespace

QString FormatResString(unsigned id, const QStringList &args)
{
    const QString format = LoadResString(id);
    // Many texts keep the printf fields they were written with; they are filled in order, so that a
    // message never shows a bare "%s" whichever form its text has.
    if (!args.isEmpty() && !HasNumberedField(format))
        return FillPrintfFields(format, args);
    // Replace %1..%9 in one pass so that an argument containing "%2" is not expanded again.
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size() && format[i + 1] >= u'1' && format[i + 1] <= u'9') {
            const int n = format[i + 1].digitValue();
            // "%12" is field 1 followed by the character 2. A field beyond the arguments is copied
            // as it stands.
            if (n <= args.size()) {
                out += args[n - 1];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString FillPrintfFields(const QString &format, const QStringList &args)
{
    QString out;
    out.reserve(format.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            const QChar field = format[i + 1];
            if (field == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            // "%s of %d" with the single argument "3" gives "3 of %d".
            if ((field == u's' || field == u'd') && next < args.size()) {
                out += args[next++];
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
