#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "tests/fuzz/ArchiveFuzzEntry.h"

using namespace Qt::Literals::StringLiterals;

// Replays the archive fuzzer's corpus: the seeds must read completely (they are valid streams), and
// every input that once failed must end in a clean read or an archive error, never a crash.
TEST(ArchiveCorpus, EveryInputIsReadOrRefused)
{
    const QDir corpus(QStringLiteral(QUILL_FUZZ_CORPUS_DIR "/archive"));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        bool complete = false;
        EXPECT_NO_THROW(complete = FuzzArchiveReader(bytes.constData(), std::size_t(bytes.size())));
        if (name.startsWith(u"seed-")) {
            EXPECT_TRUE(complete);
        }
    }
}
