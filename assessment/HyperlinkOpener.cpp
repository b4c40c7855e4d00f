/*
 * Completes a bare link text with a web scheme and leaves other texts unchanged.
 */
#include "assessment/HyperlinkOpener.h"

using namespace Qt::Literals::StringLiterals;

QString HyperlinkTarget(const QString &text, bool noPreProcessing)
{
    if (text.isEmpty() || noPreProcessing || text.contains(u"://"_s) || text.contains(u"\\\\"_s))
        return text;
    return u"http://"_s + text;
}
