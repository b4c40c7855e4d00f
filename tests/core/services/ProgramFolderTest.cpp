/*
 * Checks that an environment variable can redirect the program folder, and that files are found
 * below a folder whatever the case of their names.
 */
#include "core/services/ProgramFolder.h"
#include "core/util/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ProgramFolder, EnvironmentOverrides)
{
    QTemporaryDir dir;
    qputenv("QUILLESTRA_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(GetProgramFolder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(GetProgramFile(u"Reports/a.rpt"_s), dir.path() + u"/Reports/a.rpt"_s);
    // The variable applies to the whole process, so it is removed here; the folder must then still
    // come out non-empty.
    qunsetenv("QUILLESTRA_HOME");
    EXPECT_FALSE(GetProgramFolder().isEmpty());
}

TEST(FileLookup, FindsEntriesIgnoringCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"Reports/Sub"_s));
    QFile file(dir.path() + u"/Reports/Sub/Cover.RPT"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(FindFileIgnoringCase(dir.path() + u"/Reports/Sub"_s, u"cover.rpt"_s), file.fileName());
    // Backslashes separate folders too, and the result carries the spelling found on disk.
    EXPECT_EQ(FindPathIgnoringCase(dir.path(), u"reports\\SUB\\cover.rpt"_s), file.fileName());
    // A path with a .. part is refused, although it would lead to the existing file.
    EXPECT_EQ(FindPathIgnoringCase(dir.path(), u"reports/../reports/sub/cover.rpt"_s), QString());
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), u"missing.txt"_s), QString());
}
