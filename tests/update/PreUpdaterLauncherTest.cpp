#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/ExpectWarning.h"
#include "update/PreUpdaterLauncher.h"

using namespace Qt::Literals::StringLiterals;

// Each argument reaches the program whole, however it looks to a shell: no shell ever sees it.
TEST(PreUpdaterLauncher, PassesEachArgumentWholeWithoutAShell)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"a b;c"_s);
    const QString target = dir.filePath(u"x $(touch y) `z`"_s);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("copied");
    file.close();

    CPreUpdaterLauncher launcher;
    ASSERT_TRUE(launcher.Start(u"/bin/cp"_s, {source, target}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(target).size() == 6; }, 10000));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"y"_s)));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"z"_s)));
}

TEST(PreUpdaterLauncher, MissingProgramIsAFailure)
{
    QTemporaryDir dir;
    CExpectWarning expected(u"the pre-updater could not be started"_s);
    CPreUpdaterLauncher launcher;
    EXPECT_FALSE(launcher.Start(dir.filePath(u"Trevalon"_s), {u"/Silent"_s}));
}
