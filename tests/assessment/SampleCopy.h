#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The bundled sample analysis copied into folder. Tests run in parallel processes: one opening the
// shared file while another holds it would find it locked and open it read-only, with a message.
inline QString CopyOfTheSample(const QTemporaryDir &folder)
{
    const QString copy = folder.filePath(QStringLiteral("sample.qlx"));
    if (!QFile::exists(copy))
        QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), copy);
    return copy;
}
