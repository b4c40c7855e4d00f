/*
 * Walks the string tables in the program's Qt resources and reports each entry whose text matches
 * the later-version pattern, with its table and line.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "tests/app/LaterVersionTexts.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// Every message, caption and tip of the program's string tables, as the program carries them.
TEST(ProgramTexts, NoTableEntryPromisesALaterVersion)
{
    const QDir dir(u":/strings"_s);
    const QStringList tables = dir.entryList({u"*.txt"_s}, QDir::Files, QDir::Name);
    ASSERT_TRUE(tables.contains(u"app.txt"_s)) << tables.join(u' ').toStdString();
    int entries = 0;
    for (const QString &table : tables) {
        QFile file(dir.filePath(table));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << table.toStdString();
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            // Only a line with a tab that does not start with # counts as an entry, so blank lines
            // drop out here too.
            if (line.startsWith(u'#') || !line.contains(u'\t'))
                continue;
            ++entries;
            EXPECT_FALSE(LaterVersionPromise().match(line).hasMatch())
                << table.toStdString() << ": " << line.toStdString();
        }
    }
    // Guards against passing because next to nothing was read.
    EXPECT_GT(entries, 500);
}
