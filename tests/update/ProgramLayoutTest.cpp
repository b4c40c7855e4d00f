#include "update/ProgramLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void PutProgram(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// The build tree: the updater programs are built beside the main program.
TEST(ProgramLayout, TheBuildTreeKeepsTheProgramsInOneFolder)
{
    QTemporaryDir tree;
    const QString app = tree.filePath(u"build/app"_s);
    for (const QString &program : {u"quillestra"_s, u"updater"_s, u"trevalon"_s})
        PutProgram(app + u'/' + program);
    EXPECT_EQ(UpdaterProgramsFolder(app), app);
    EXPECT_EQ(MainProgramFolder(app), app);
}

// An installation: the main program among the commands, the updater programs in the package's private
// folder; each finds the other from its own folder.
TEST(ProgramLayout, AnInstallationKeepsTheUpdaterProgramsInAPrivateFolder)
{
    QTemporaryDir root;
    const QString commands = root.filePath(QStringLiteral("usr/" QUILL_INSTALL_BINDIR));
    const QString updaters = root.filePath(QStringLiteral("usr/" QUILL_UPDATERS_INSTALL_DIR));
    PutProgram(commands + u"/quillestra"_s);
    PutProgram(updaters + u"/updater"_s);
    PutProgram(updaters + u"/trevalon"_s);
    EXPECT_EQ(UpdaterProgramsFolder(commands), updaters);
    EXPECT_EQ(MainProgramFolder(updaters), commands);
    // A folder named like a program is not the program.
    ASSERT_TRUE(QDir(commands).mkdir(u"trevalon"_s));
    EXPECT_EQ(UpdaterProgramsFolder(commands), updaters);
}
