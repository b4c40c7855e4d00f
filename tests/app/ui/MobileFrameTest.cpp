/*
 * Drives the menu commands that write the open analysis to a mobile package and read one back.
 * Messages go to a scripted prompt and file names come from scripted file dialogs, so no window
 * waits for a user, and the tests afterwards read what was shown and requested. One test takes a
 * single package through export and then import; the other gives the import a file that is not a
 * package. Both clear the prompt's record before the commands run, so the expected lists hold only
 * the messages of the commands.
 */
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/MainFrame.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/StringTable.h"
#include "mobile/MobileProjectExchange.h"
#include "mobile/MobileStringIds.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int IMPORT_MOBILE = 33252;
constexpr int EXPORT_MOBILE = 33253;
const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

class MobileFrameTest : public ProgramTestBase
{
protected:
    // Gives the texts in the order shown since the last ClearShown, so a comparison checks both
    // their order and that nothing else appeared.
    QStringList Shown()
    {
        QStringList texts;
        for (const CScriptedPrompt::Shown &shown : m_prompt.Get().GetShown())
            texts << shown.text;
        return texts;
    }
};

// File > Export Mobile Project writes the open analysis's package; File > Import Mobile Project
// replaces the analysis with the one the package holds and shows it.
TEST_F(MobileFrameTest, FileMenuExportsAndImportsTheOpenAnalysis)
{
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    QString menu;
    QAction *exportAction = OpenMenuCommand(*Frame(), EXPORT_MOBILE, &menu);
    ASSERT_NE(exportAction, nullptr);
    EXPECT_EQ(menu, u"&File"_s);
    // With no analysis open there is nothing to export; the same command is expected to be enabled
    // once the sample is open.
    EXPECT_FALSE(exportAction->isEnabled());

    const QString sample = m_folder.filePath(u"press.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSample, sample));
    // The copy inherits the permissions of the source, which may be write-protected.
    QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(m_app->OpenDocumentFile(sample));

    m_prompt->ClearShown();
    // Lives to the end of the test, so its requests add up: the export's is the first and the
    // import's the last.
    CScopedScriptedDocViewUi fileDialogs;
    const QString package = m_folder.filePath(u"press.qvz"_s);
    fileDialogs.fileNames << package;
    exportAction = OpenMenuCommand(*Frame(), EXPORT_MOBILE);
    ASSERT_TRUE(exportAction->isEnabled());
    exportAction->trigger();
    ASSERT_EQ(fileDialogs.requests.size(), 1);
    EXPECT_EQ(fileDialogs.requests[0].titleId, IDS_EXPORT_MOBILE_TITLE);
    // The name proposed is that of the analysis, not that of its file, which is press.qlx.
    EXPECT_EQ(fileDialogs.requests[0].fileName, u"Sample hydraulic press"_s);
    EXPECT_TRUE(QFileInfo(package).isFile());
    // The sample's system carries the name the default library gives it, not the built-in system's
    // former one: compatible with the mobile product, though not an exact match, and exported.
    EXPECT_EQ(Shown(), QStringList({LoadResString(IDS_TR3_COMPATIBLE), MobileExportedMessage()}));

    // The same path is queued a second time, so the import reads back the package just written.
    fileDialogs.fileNames << package;
    QAction *importAction = OpenMenuCommand(*Frame(), IMPORT_MOBILE, &menu);
    ASSERT_NE(importAction, nullptr);
    EXPECT_EQ(menu, u"&File"_s);
    ASSERT_TRUE(importAction->isEnabled());
    importAction->trigger();
    EXPECT_EQ(fileDialogs.requests.last().titleId, IDS_IMPORT_MOBILE_TITLE);
    EXPECT_FALSE(Frame()->IsPlaceholderShown());
    const CQuillestraDoc *document = m_services->GetDocuments().GetDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetAnalysisInfo(), nullptr);
    EXPECT_EQ(document->GetAnalysisInfo()->GetName(), u"Sample hydraulic press"_s);
    // The imported analysis has no file of its own yet, so it is no longer tied to press.qlx.
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_EQ(document->GetAnalysisInfo()->GetChildren().GetSize(), 2);
}

// A file that is no package leaves the placeholder and says why.
TEST_F(MobileFrameTest, ImportOfANonPackageShowsThePlaceholderAndTheReason)
{
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    const QString notes = m_folder.filePath(u"notes.qvz"_s);
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name has the package extension, so it is the content that makes the import fail.
    file.write("not a zip");
    // Closing flushes the bytes to disk before the command reads them.
    file.close();
    m_prompt->ClearShown();
    CScopedScriptedDocViewUi fileDialogs;
    fileDialogs.fileNames << notes;
    OpenMenuCommand(*Frame(), IMPORT_MOBILE)->trigger();
    EXPECT_TRUE(Frame()->IsPlaceholderShown());
    EXPECT_EQ(Shown(), QStringList{LoadResString(IDS_MOBILE_NOT_VALID)});
}

} // namespace
