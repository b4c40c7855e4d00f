/*
 * Gives the fuzz entries their failure exit, log silencing and scratch files. Scratch files share
 * one folder per process, so writing a name again replaces the earlier input.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

void FuzzFailure(const char *rule, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: fuzz rule broken: %s\n", file, line, rule);
    std::abort();
}

void SilenceReaderWarnings()
{
    QLoggingCategory::setFilterRules(QStringLiteral("quill.*.warning=false"));
}

const QString &FuzzScratchFolder()
{
    static const QTemporaryDir folder;
    static const QString path = folder.isValid() ? folder.path() : QString();
    FUZZ_CHECK(!path.isEmpty());
    return path;
}

QString WriteFuzzScratchFile(const QString &name, const char *data, std::size_t size)
{
    const QString path = FuzzScratchFolder() + u'/' + name;
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write ends the process too, since the entry would otherwise judge a truncated input.
    FUZZ_CHECK(file.write(data, qint64(size)) == qint64(size));
    return path;
}
