/*
 * Fills the "%s" fields of string table texts and shows the results through the prompt service.
 */
#include "library/LibraryMessages.h"

#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

QString FormatLibraryMessage(unsigned stringId, const QStringList &args)
{
    const QString format = LoadResString(stringId);
    QString out;
    out.reserve(format.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // An argument that itself holds "%s" is copied as it is and not filled again. Fields left
        // over when the arguments run out stay in the text.
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's' && next < args.size()) {
            out += args[next++];
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

int ShowLibraryMessage(unsigned stringId, unsigned type, const QStringList &args)
{
    return GetPromptService().MessageBox(FormatLibraryMessage(stringId, args), type);
}
