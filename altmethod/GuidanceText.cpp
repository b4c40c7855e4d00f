/*
 * Reads a whole text resource by its name and decodes it as UTF-8.
 */
#include "altmethod/GuidanceText.h"

#include <QStringDecoder>

#include "core/util/ResourceMemFile.h"

QString LoadGuidanceText(const QString &resourceName)
{
    CResourceMemFile file(resourceName);
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder(file.readAll());
}
