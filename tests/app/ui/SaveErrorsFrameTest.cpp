// File > Save As to a path the user typed, where the file cannot be made: the message says why.
#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/document/DocumentPrompts.h"
#include "platform/storage/FileLock.h"
#include "platform/storage/StorageFile.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The document framework's real messages, with a Save As dialog in which the user typed typed.
class CTypedSaveAs final : public CDocumentPrompts
{
public:
    // Stands in for the dialog without opening a window: the typed path goes into the request, and
    // an empty one is answered with false, as no file name.
    bool PromptFileName(SFileDialogRequest &request) override
    {
        request.fileName = typed;
        return !typed.isEmpty();
    }
    // Set by SaveAsMessage before each command.
    QString typed;
};

class SaveErrorsFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
        // Installed last, after the program has started and the sample is open. The earlier
        // handler is kept so that TearDown can put it back.
        m_previousUi = InstallDocViewUi(&m_saveAs);
    }
    void TearDown() override
    {
        // Restored before the base class tears the program down, so that nothing there still
        // reaches m_saveAs, which belongs to this fixture.
        InstallDocViewUi(m_previousUi);
        ProgramTestBase::TearDown();
    }

    // Save As to path: the message shown, empty when none was.
    QString SaveAsMessage(const QString &path)
    {
        m_saveAs.typed = path;
        // The number of messages before the command tells a new message from an older one: if 2
        // were shown before and 3 after, the last is returned; if still 2, the result is empty.
        const qsizetype before = m_prompt->GetShown().size();
        // Brings the command's enabled state up to date before it is read and triggered.
        Frame()->UpdateCommands();
        QAction *command = Frame()->GetCommand(FrameCommands::SAVE_AS);
        EXPECT_TRUE(command && command->isEnabled());
        if (command)
            command->trigger();
        return m_prompt->GetShown().size() > before ? m_prompt->GetShown().back().text : QString();
    }

    CTypedSaveAs m_saveAs;
    IDocViewUi *m_previousUi = nullptr;
};

} // namespace

TEST_F(SaveErrorsFrameTest, AMissingFolderIsNamed)
{
    const QString folder = m_folder.filePath(u"no such folder"_s);
    const QString path = folder + u"/press.qlx"_s;
    // The two-argument form of arg replaces both places in one pass, so a percent sign in the path
    // is not taken for another place.
    EXPECT_EQ(SaveAsMessage(path), u"Failed to save document.\n\n%1: the folder %2 does not exist"_s.arg(path, folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SaveErrorsFrameTest, AFolderWithoutWritePermissionIsNamed)
{
    // Root is not held back by permission bits, so the save would succeed and there would be no
    // message to check.
    if (geteuid() == 0)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    const QString folder = m_folder.filePath(u"closed"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Read and search rights stay, so the folder can still be looked into. Only creating a file in
    // it fails.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString path = folder + u"/press.qlx"_s;
    const QString message = SaveAsMessage(path);
    // Write permission comes back before the checks, so the temporary folder can be removed even
    // when one of them fails.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(message,
        u"Failed to save document.\n\n%1: you have no permission to create files in the folder %2"_s.arg(path, folder));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Another instance holds the file it has open: that, and only that, is "in use".
TEST_F(SaveErrorsFrameTest, AFileHeldByAnotherInstanceIsInUse)
{
    const QString path = m_folder.filePath(u"held.qlx"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("held");
    file.close();
    // The lock is taken on the path that CStorageFile derives for this file, and it is held until
    // the test ends, so the save meets it.
    CFileLock other(CStorageFile::LockFilePath(path));
    ASSERT_TRUE(other.TryLock());
    EXPECT_EQ(SaveAsMessage(path),
        u"Failed to save document.\n\n%1: the file is in use by another instance of the program or by another program"_s
            .arg(path));
    // The refused save must leave the old content whole, neither emptied nor replaced.
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), QByteArray("held"));
}
