/*
 * Builds resource paths; a number is written in decimal, so 12 gives ":/files/12".
 */
#include "core/util/FileResources.h"

using namespace Qt::Literals::StringLiterals;

QString FileResourcePath(const QString &name)
{
    return u":/files/"_s + name;
}

QString FileResourcePath(unsigned id)
{
    return FileResourcePath(QString::number(id));
}
