#include <QAction>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/QuillestraApp.h"
#include "app/ui/MainFrame.h"
#include "core/services/StringTable.h"
#include "library/LibraryConfig.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryRequest.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LIBRARY_NETWORK_UPDATE = 32877;

// A library of the sample checklist, and a shared library marked for update that holds one more.
class NetworkLibraryFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        m_library = UseSampleChecklist();
        ASSERT_FALSE(m_library.isEmpty());
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        CSharedLibrary *admin = CreateSharedLibrary();
        admin->SetPathOverride(m_shared.path());
        ASSERT_TRUE(admin->WriteConfigFile(false, QString()));
        ASSERT_TRUE(admin->WriteLastUpdate(u"Saws added"_s));
        ReleaseSharedLibrary(admin);
        QFile checklist(m_shared.filePath(u"Saws.qvd"_s));
        ASSERT_TRUE(checklist.open(QIODevice::WriteOnly));
        checklist.write("[General]\r\nDescription=Saw shop\r\n");
        checklist.close();
        ASSERT_TRUE(StoreSharedLibraryPath(m_shared.path(), QString()));
    }
    void TearDown() override
    {
        JoinSharedLibWorkers();
        ProgramTestBase::TearDown();
    }

    // Library > Update the Library from the Network, from its menu.
    void Trigger()
    {
        QString menu;
        QAction *action = OpenMenuCommand(*Frame(), LIBRARY_NETWORK_UPDATE, &menu);
        ASSERT_TRUE(action);
        EXPECT_EQ(menu, u"&Library"_s);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    QStringList Messages()
    {
        QStringList texts;
        for (const auto &shown : m_prompt->GetShown())
            texts.append(shown.text);
        return texts;
    }

    QString m_library;
    QTemporaryDir m_shared;
};

} // namespace

TEST_F(NetworkLibraryFrameTest, MenuCommandClosesTheAnalysisAndCopiesTheMarkedLibrary)
{
    const QString sample = m_folder.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), sample));
    ASSERT_TRUE(m_app->OpenDocumentFile(sample));
    m_prompt->ClearShown();
    for (int answer = 0; answer < 3; ++answer)
        m_prompt->QueueAnswer(PromptButtons::IDYES);

    ASSERT_NO_FATAL_FAILURE(Trigger());

    EXPECT_EQ(Messages(), (QStringList{LoadResString(472), LoadResString(298), LoadResString(299)}));
    EXPECT_TRUE(Frame()->IsPlaceholderShown()) << "the analysis was closed first";
    EXPECT_TRUE(QFileInfo::exists(m_library + u"/Saws.qvd"_s));
    EXPECT_NE(GetSharedLibraryTimeStamp(), 0u) << "the update was recorded";

    // The same mark again: offered as one already answered; No copies nothing.
    ASSERT_TRUE(QFile::remove(m_library + u"/Saws.qvd"_s));
    m_prompt->ClearShown();
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    ASSERT_NO_FATAL_FAILURE(Trigger());
    EXPECT_EQ(Messages(), QStringList{LoadResString(473)});
    EXPECT_FALSE(QFileInfo::exists(m_library + u"/Saws.qvd"_s));
}

TEST_F(NetworkLibraryFrameTest, AnswersWithoutAnUpdateToCopy)
{
    struct Case
    {
        const char *label;
        std::function<void(const QString &shared)> prepare;
        QString message;
    };
    const Case cases[] = {
        {"unreachable",
            [](const QString &shared) { QFile::remove(shared + u"/qvslib.cfg"_s); },
            LoadResString(325).replace(u"%s"_s, m_shared.path())},
        {"never_marked",
            [](const QString &shared) {
                CSharedLibrary *admin = CreateSharedLibrary();
                admin->SetPathOverride(shared);
                admin->WriteConfigFile(false, QString());
                ReleaseSharedLibrary(admin);
            },
            LoadResString(324)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare(m_shared.path());
        m_prompt->ClearShown();
        ASSERT_NO_FATAL_FAILURE(Trigger());
        EXPECT_EQ(Messages(), QStringList{c.message});
        EXPECT_FALSE(QFileInfo::exists(m_library + u"/Saws.qvd"_s));
    }
}
