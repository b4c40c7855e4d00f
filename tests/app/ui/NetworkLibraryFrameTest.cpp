/*
 * Tests the menu command that brings the library up to date from a network folder. Set-up makes a
 * local library, points the network setting at a temporary folder, starts the program and only
 * then fills that folder with an extra checklist and a dated information file. The tests trigger
 * the command and judge it by the messages shown and by whether the extra checklist reached the
 * local library; the first also checks the recorded time stamp.
 */
#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/QuillestraApp.h"
#include "app/ui/MainFrame.h"
#include "core/services/StringTable.h"
#include "library/LibraryPaths.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LIBRARY_NETWORK_UPDATE = 32877;
const QDateTime STAMPED = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// A library of the sample checklist, and a network library (setting 101) stamped with a version that
// holds one more checklist.
class NetworkLibraryFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        m_library = UseSampleChecklist();
        ASSERT_FALSE(m_library.isEmpty());
        SetNetworkPath(m_network.path());
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        // Written after Start, so the network folder is still empty while the program starts.
        QFile checklist(m_network.filePath(u"Saws.qvd"_s));
        ASSERT_TRUE(checklist.open(QIODevice::WriteOnly));
        checklist.write("[General]\r\nDescription=Saw shop\r\n");
        checklist.close();
        // The file stays empty; what these tests use of it is its modification time. QFile can set
        // that time only while the file is open.
        QFile info(m_network.filePath(u"LibInfo.dat"_s));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        ASSERT_TRUE(info.setFileTime(STAMPED, QFileDevice::FileModificationTime));
    }

    void SetNetworkPath(const QString &path)
    {
        // The path goes in as the text value, with null for the number.
        m_settings.Store().SetValue(LibrarySettings::NETWORK_PATH, nullptr, &path);
    }
    // Library > Update the Library from the Network, from its menu.
    void Trigger()
    {
        // A failed ASSERT leaves only this method, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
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
    QTemporaryDir m_network;
};

} // namespace

TEST_F(NetworkLibraryFrameTest, MenuCommandClosesTheAnalysisAndCopiesTheNetworkLibrary)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"sample.qlx"_s));
    m_prompt->ClearShown();
    // One Yes for each of the three messages expected below, queued before the command runs.
    for (int answer = 0; answer < 3; ++answer)
        m_prompt->QueueAnswer(PromptButtons::IDYES);

    ASSERT_NO_FATAL_FAILURE(Trigger());

    EXPECT_EQ(Messages(), (QStringList{LoadResString(472), LoadResString(298), LoadResString(299)}));
    EXPECT_TRUE(Frame()->IsPlaceholderShown()) << "the analysis was closed first";
    EXPECT_TRUE(QFileInfo::exists(m_library + u"/Saws.qvd"_s));
    // Both sides are cast to the same unsigned 32-bit type; 1,700,000,000 fits, being below
    // 4,294,967,296.
    EXPECT_EQ(
        quint32(m_settings.Store().GetNumber(LibrarySettings::NETWORK_TIME_STAMP)), quint32(STAMPED.toSecsSinceEpoch()))
        << "the update was recorded";

    // The same version again: offered as one already answered; No copies nothing.
    ASSERT_TRUE(QFile::remove(m_library + u"/Saws.qvd"_s));
    m_prompt->ClearShown();
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    ASSERT_NO_FATAL_FAILURE(Trigger());
    EXPECT_EQ(Messages(), QStringList{LoadResString(473)});
    EXPECT_FALSE(QFileInfo::exists(m_library + u"/Saws.qvd"_s));
}

TEST_F(NetworkLibraryFrameTest, AnswersWithoutAnUpdateToCopy)
{
    // Never created, so the path leads nowhere although its parent folder exists.
    const QString missing = m_network.filePath(u"missing"_s);
    // The first two cases expect the same message with its %s replaced by the path; for the empty
    // path, nothing takes its place.
    struct Case
    {
        const char *label;
        QString networkPath;
        QString message;
    } const cases[] = {
        {"unreachable", missing, LoadResString(325).replace(u"%s"_s, missing)},
        {"not_configured", QString(), LoadResString(325).replace(u"%s"_s, QString())},
        {"no_update_information", m_network.path(), LoadResString(324)},
    };
    // Saws.qvd stays in the network folder, so the last case reaches a folder that has a checklist
    // but no information file, and still nothing may be copied.
    ASSERT_TRUE(QFile::remove(m_network.filePath(u"LibInfo.dat"_s)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetNetworkPath(c.networkPath);
        // The cases share one fixture, so the messages of the case before are dropped.
        m_prompt->ClearShown();
        ASSERT_NO_FATAL_FAILURE(Trigger());
        EXPECT_EQ(Messages(), QStringList{c.message});
        EXPECT_FALSE(QFileInfo::exists(m_library + u"/Saws.qvd"_s));
    }
}
