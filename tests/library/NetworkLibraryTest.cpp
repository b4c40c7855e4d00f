/*
 * Checks how a local library follows a network library: a temporary folder named in the settings
 * plays the network side, and an update copies its files over the local ones. The fixture points
 * the settings and the catalogue at the two folders, and the tests then arrange files, stamps and
 * prompt answers before they call the library code. Versions are told apart by time, as the
 * modification time of LibInfo.dat is compared with the last update kept in the settings. A
 * successful update brings that setting up to the file's time, while a failed one must leave it
 * alone so that the version is offered again.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/NetworkLibrary.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray OLD_CHECKLIST = "[General]\r\nDescription=Presses\r\n";
const QByteArray NEW_CHECKLIST = "[General]\r\nDescription=Presses and saws\r\n";
const QDateTime STAMPED = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// The library of LibraryTest, and a network library beside it that setting 101 names.
class NetworkLibraryTest : public LibraryTest
{
protected:
    NetworkLibraryTest()
    {
        // Members are constructed before this body runs, so m_network already has its folder and
        // path here.
        SetNetworkPath(m_network.path());
        GetLibraryCatalog().SetFolder(Library());
    }

    QString Network() const { return m_network.path(); }
    void SetNetworkPath(const QString &path)
    {
        m_settings.Store().SetValue(LibrarySettings::NETWORK_PATH, nullptr, &path);
    }
    void SetLastUpdate(qint64 stamp)
    {
        // The setting holds an int, so the 64-bit stamp is narrowed here and LastUpdate() reads it
        // back as unsigned. STAMPED, at 1,700,000,000 seconds, still fits below the int limit of
        // 2,147,483,647.
        const int stored = int(stamp);
        m_settings.Store().SetValue(LibrarySettings::NETWORK_TIME_STAMP, &stored, nullptr);
    }
    quint32 LastUpdate() { return quint32(m_settings.Store().GetNumber(LibrarySettings::NETWORK_TIME_STAMP)); }
    void WriteNetworkFile(const QString &name, const QByteArray &content) const
    {
        QFile file(m_network.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // The administrator's stamp of a new version.
    void StampNetworkLibrary(const QDateTime &time = STAMPED) const
    {
        // The content goes in before the time is set, since writing afterwards would move the
        // modification time to the present. WriteNetworkFile() has closed its own file by then,
        // and ReadWrite opens it again without truncating it.
        WriteNetworkFile(u"LibInfo.dat"_s, "version");
        QFile file(m_network.filePath(u"LibInfo.dat"_s));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QStringList Shown()
    {
        QStringList texts;
        for (const auto &shown : m_prompt->GetShown())
            texts.append(shown.text);
        return texts;
    }

    QTemporaryDir m_network;
};

} // namespace

TEST_F(NetworkLibraryTest, ConnectNeedsTheNetworkPathToBeAFolder)
{
    WriteNetworkFile(u"plain.txt"_s, "x");
    struct Case
    {
        const char *label;
        QString path;
        bool reached;
    } const cases[] = {
        {"empty", QString(), false},
        {"missing", m_network.filePath(u"missing"_s), false},
        {"a_file", m_network.filePath(u"plain.txt"_s), false},
        {"folder", Network(), true},
        {"trailing_slash", Network() + u'/', true},
        {"share_not_mounted", u"//no-such-server/library"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetNetworkPath(c.path);
        EXPECT_EQ(ConnectNetworkLibrary(false), c.reached);
    }
    EXPECT_TRUE(Shown().isEmpty()) << "the caller words the failure";
}

TEST_F(NetworkLibraryTest, UpdateIsAvailableWhenLibInfoIsNewerThanTheLastUpdate)
{
    EXPECT_EQ(CDynamicChecklist::IsNetworkUpdateAvailable(), -1) << "no LibInfo.dat";

    StampNetworkLibrary();
    const qint64 stamp = STAMPED.toSecsSinceEpoch();
    // With LibInfo.dat at 1,700,000,000, a last update of 1,699,999,999 gives 1, while an equal
    // one or 1,700,000,060 gives 0.
    struct Case
    {
        const char *label;
        qint64 lastUpdate;
        int available;
    } const cases[] = {
        {"never_updated", 0, 1},
        {"older_update", stamp - 1, 1},
        {"same_version", stamp, 0},
        {"later_update", stamp + 60, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetLastUpdate(c.lastUpdate);
        EXPECT_EQ(CDynamicChecklist::IsNetworkUpdateAvailable(), c.available);
    }
}

TEST_F(NetworkLibraryTest, UpdateOverwritesTheLibraryAndRecordsTheVersion)
{
    WriteFile(u"Presses.qvd"_s, OLD_CHECKLIST);
    WriteFile(u"Mine.qvd"_s, OLD_CHECKLIST);
    WriteNetworkFile(u"Presses.qvd"_s, NEW_CHECKLIST);
    WriteNetworkFile(u"Saws.qvd"_s, NEW_CHECKLIST);
    WriteNetworkFile(u"Lathes.rmd"_s, "[General]\r\n");
    WriteNetworkFile(u"notes.txt"_s, "not a library item");
    // A folder with a checklist's extension: choosing items by name alone would take it for a
    // library file.
    ASSERT_TRUE(QDir(Network()).mkdir(u"Folder.qvd"_s));
    StampNetworkLibrary();
    // This search makes the catalogue read the folder while Saws is still absent. The same search
    // at the end can then succeed only if the update made the catalogue read again.
    CChecklistFileEntry checklist;
    ASSERT_FALSE(GetLibraryCatalog().FindChecklist(u"Saws"_s, checklist)) << "the catalogue was read before";

    EXPECT_TRUE(GetActiveChecklist().NetworkLibraryUpdate(nullptr));

    EXPECT_EQ(ReadFile(u"Presses.qvd"_s), NEW_CHECKLIST) << "the file of the same name was overwritten";
    EXPECT_EQ(ReadFile(u"Mine.qvd"_s), OLD_CHECKLIST) << "what the network library lacks stays";
    EXPECT_EQ(ReadFile(u"Saws.qvd"_s), NEW_CHECKLIST);
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Lathes.rmd"_s)));
    EXPECT_FALSE(QFileInfo::exists(LibraryFile(u"notes.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(LibraryFile(u"Folder.qvd"_s)));
    EXPECT_TRUE(Shown().isEmpty()) << "the user agreed to overwrite before";
    EXPECT_EQ(LastUpdate(), quint32(STAMPED.toSecsSinceEpoch()));
    EXPECT_EQ(CDynamicChecklist::IsNetworkUpdateAvailable(), 0);
    EXPECT_TRUE(GetLibraryCatalog().FindChecklist(u"Saws"_s, checklist)) << "the catalogue reads the library again";
}

TEST_F(NetworkLibraryTest, FailedCopyIsReportedAndRecordsNothing)
{
    WriteNetworkFile(u"Presses.qvd"_s, NEW_CHECKLIST);
    WriteNetworkFile(u"Saws.qvd"_s, NEW_CHECKLIST);
    StampNetworkLibrary();
    // A folder where the checklist's file should be: it cannot be replaced.
    ASSERT_TRUE(QDir(Library()).mkdir(u"Presses.qvd"_s));
    for (const int answer : {PromptButtons::IDIGNORE, PromptButtons::IDABORT}) {
        SCOPED_TRACE(answer);
        // Both passes expect exactly one message, so what the pass before showed has to go first.
        m_prompt->ClearShown();
        m_prompt->QueueAnswer(answer);
        const CExpectWarning folderRead(u"it is a folder"_s);

        EXPECT_FALSE(GetActiveChecklist().NetworkLibraryUpdate(nullptr));

        ASSERT_EQ(Shown().size(), 1);
        // The text from the first %s on is filled in at run time, so the comparison covers just
        // the part before it.
        EXPECT_TRUE(Shown()[0].startsWith(LoadResString(787).section(u"%s"_s, 0, 0))) << Shown()[0].toStdString();
        EXPECT_EQ(LastUpdate(), 0u);
        EXPECT_EQ(CDynamicChecklist::IsNetworkUpdateAvailable(), 1) << "the same version is offered again";
    }
}
