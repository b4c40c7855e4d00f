#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/help/Flowcharts.h"
#include "app/help/HelpResources.h"
#include "tests/support/InstallBuild.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Every file the help offers, as the program resolves it for a program folder: the topics' guide pages
// and documents (those of kind "resource document" from the program's Resources, which the set-up
// copies into the library's Resources where the topics find them), the flowcharts, the page of the
// lifecycle stages and the tutorial.
QStringList HelpFiles(const QString &programFolder)
{
    const CHelpResources help(programFolder + u"/Help"_s, programFolder + u"/Resources"_s);
    QStringList files;
    for (const SHelpEntry &entry : help.GetEntries()) {
        SResolvedHelpTarget resolved;
        if (entry.kind != HELP_KIND_WEB_ADDRESS && help.ResolveTopic(entry.id, resolved))
            files << resolved.target;
    }
    for (int kind = 0; kind < 3; ++kind)
        files << JoinHelpPath(help.GetHelpFolder(), GetFlowchart(kind).page);
    files << JoinHelpPath(help.GetHelpFolder(), u"LifecycleStages.html"_s)
          << JoinHelpPath(programFolder, u"Tutorial/index.html"_s);
    files.removeDuplicates();
    return files;
}

// A file the program may open: there, not empty, and a PDF when its name says so.
testing::AssertionResult IsDocument(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return testing::AssertionFailure() << "missing: " << path.toStdString();
    const QByteArray start = file.read(5);
    if (start.isEmpty())
        return testing::AssertionFailure() << "empty: " << path.toStdString();
    if (path.endsWith(u".pdf"_s, Qt::CaseInsensitive) && start != "%PDF-")
        return testing::AssertionFailure() << "no PDF: " << path.toStdString();
    return testing::AssertionSuccess();
}

} // namespace

// Every help topic, flowchart and page the program names is a document of the build tree beside the
// program, the documents of the Categories, SIL and Performance Levels and of the alternative-method
// guidance included.
TEST(HelpDocuments, EveryTopicOpensADocumentOfTheBuildTree)
{
    const QStringList files = HelpFiles(QStringLiteral(QUILL_PROGRAM_FOLDER));
    EXPECT_TRUE(files.contains(QStringLiteral(QUILL_PROGRAM_FOLDER "/Help/pdfs/CategoriesSILPerformanceLevels.pdf")))
        << files.join(u'\n').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral(QUILL_PROGRAM_FOLDER "/Resources/Tamper Resistance.pdf")));
    for (const QString &file : files)
        EXPECT_TRUE(IsDocument(file));
}

// An installation holds the same documents.
TEST(HelpDocuments, TheInstallationHoldsEveryDocumentTheTopicsOpen)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_TRUE(InstallBuildInto(prefix.path()));
    const QString program = prefix.filePath(u"share/quillestra"_s);
    const QStringList files = HelpFiles(program);
    ASSERT_GT(files.size(), 30);
    for (const QString &file : files)
        EXPECT_TRUE(IsDocument(file));
}
