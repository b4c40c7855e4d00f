#include "installer/QLXInstActions.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "core/settings/QSettingsRegistry.h"
#include "core/settings/SettingsStore.h"
#include "installer/InstallerSettings.h"
#include "installer/LaunchProcess.h"
#include "installer/SystemRandom.h"
#include "platform/msi/MsiPropertySession.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;
constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;

bool MakeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Each test gets settings homes of its own: the user's and the machine's settings files in a fresh
// folder, a session, and records of what was opened and started.
class QLXInstActionsTest : public testing::Test
{
protected:
    CQLXInstActions Actions(CQLXInstActions::ProcessLauncher launch = {}, CQLXInstActions::RandomSource random = {})
    {
        if (!launch) {
            launch = [this](const QString &program, const QString &folder) {
                m_started.append({program, folder});
                return true;
            };
        }
        if (!random) {
            random = [this]() -> std::optional<quint32> {
                if (m_numbers.isEmpty())
                    return std::nullopt;
                return m_numbers.takeFirst();
            };
        }
        return CQLXInstActions(m_registry, m_opener, launch, random);
    }

    std::optional<quint32> InstallId(RegistryRoot root) const
    {
        return m_registry.ReadNumber(root, ProductKeyPath(), u"InstallId"_s);
    }

    void GiveInstallId(RegistryRoot root, quint32 id)
    {
        ASSERT_TRUE(m_registry.WriteNumber(root, ProductKeyPath(), u"InstallId"_s, id));
    }

    QTemporaryDir m_folder;
    CQSettingsRegistry m_registry{m_folder.filePath(u"user.ini"_s), m_folder.filePath(u"machine.ini"_s)};
    CRecordingShellOpener m_opener{true, true};
    CMsiPropertySession m_session;
    QList<std::pair<QString, QString>> m_started;
    QList<quint32> m_numbers;
};

} // namespace

TEST_F(QLXInstActionsTest, LaunchReadMeOpensTheReadMeOfTheHelpFolder)
{
    const QString help = m_folder.filePath(u"Help"_s);
    const QString readMe = help + u"/pdfs/ReadMe.pdf"_s;
    ASSERT_TRUE(MakeFile(readMe));
    const QString expected = QUrl::fromLocalFile(readMe).toString();

    struct Case
    {
        const char *label;
        QByteArray helpDir; // empty: not set
        QStringList opened;
    };
    const Case cases[] = {
        {"folder", help.toLocal8Bit(), {expected}},
        {"folder_ending_in_a_separator", (help + u'/').toLocal8Bit(), {expected}},
        {"folder_without_the_read_me", m_folder.filePath(u"Other"_s).toLocal8Bit(), {}},
        {"no_help_folder", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CRecordingShellOpener opener(true, true);
        CMsiPropertySession session;
        if (!c.helpDir.isEmpty())
            session.SetProperty("HELPDIR", c.helpDir);
        CQLXInstActions(m_registry, opener, {}, {}).LaunchReadMe(session.Handle());
        EXPECT_EQ(opener.GetOpened(), c.opened);
    }
}

TEST_F(QLXInstActionsTest, LaunchProgramStartsTheProgramInItsFolder)
{
    const QString folder = m_folder.filePath(u"Program Files"_s);
    ASSERT_TRUE(MakeFile(folder + u"/quillestra"_s));

    for (const QString &installDir : {folder, folder + u'/'}) {
        SCOPED_TRACE(installDir.toStdString());
        m_started.clear();
        m_session.SetProperty("INSTALLDIR", installDir.toLocal8Bit());
        Actions().LaunchProgram(m_session.Handle());
        const QList<std::pair<QString, QString>> started = {{folder + u"/quillestra"_s, installDir}};
        EXPECT_EQ(m_started, started);
    }

    m_started.clear();
    m_session.SetProperty("INSTALLDIR", m_folder.filePath(u"Elsewhere"_s).toLocal8Bit());
    Actions().LaunchProgram(m_session.Handle());
    m_session.SetProperty("INSTALLDIR", {});
    Actions().LaunchProgram(m_session.Handle());
    EXPECT_TRUE(m_started.isEmpty());
}

// The program's path is handed over whole: a shell would split it at the space and run what follows
// the ";" as a command of its own.
TEST_F(QLXInstActionsTest, LaunchProgramStartsAProgramWhosePathHasSpacesAndSemicolons)
{
    const QString folder = m_folder.filePath(u"Quill estra;touch injected;"_s);
    const QString ran = m_folder.filePath(u"ran"_s);
    ASSERT_TRUE(MakeFile(
        folder + u"/quillestra"_s, "#!/bin/sh\npwd > \"$0.tmp\" && mv \"$0.tmp\" \"" + ran.toLocal8Bit() + "\"\n"));
    ASSERT_TRUE(QFile::setPermissions(folder + u"/quillestra"_s, QFile::ReadOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));

    m_session.SetProperty("INSTALLDIR", folder.toLocal8Bit());
    Actions(&LaunchProcess).LaunchProgram(m_session.Handle());

    ASSERT_TRUE(QTest::qWaitFor([&ran] { return QFile::exists(ran); }, 10000));
    QFile output(ran);
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    EXPECT_EQ(output.readAll().trimmed(), folder.toLocal8Bit()); // started in its own folder
    EXPECT_FALSE(QFile::exists(m_folder.filePath(u"injected"_s)));
    EXPECT_FALSE(QFile::exists(folder + u"/injected"_s));
}

TEST_F(QLXInstActionsTest, CreatePerInstallValueWritesWhereTheProgramReadsIt)
{
    struct Case
    {
        const char *label;
        QByteArray data; // empty: not set
        RegistryRoot written;
        RegistryRoot other;
    };
    const Case cases[] = {
        {"one_is_machine_wide", "1", kMachine, kUser},
        {"anything_else_is_the_users", "0", kUser, kMachine},
        {"not_set_is_the_users", {}, kUser, kMachine},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        GiveInstallId(kMachine, 7);
        GiveInstallId(kUser, 7);
        m_session.SetProperty("CustomActionData", c.data);
        m_numbers = {0x89abcdefu};

        Actions().CreatePerInstallValue(m_session.Handle());

        EXPECT_EQ(InstallId(c.written), 0x89abcdefu);
        EXPECT_EQ(InstallId(c.other), std::nullopt);
        // What the program compares with its own copy at start-up.
        CSettingsStore store(m_registry);
        int read = 0;
        EXPECT_TRUE(store.GetValue(2, &read, nullptr, -1, c.written));
        EXPECT_EQ(read, int(0x89abcdefu));
    }
}

TEST_F(QLXInstActionsTest, CreatePerInstallValueOpensTheKeyButNeverCreatesIt)
{
    // Machine-wide asked for, but only the user has the product's key: the old value goes and no new
    // one is written anywhere.
    GiveInstallId(kUser, 7);
    m_session.SetProperty("CustomActionData", "1");
    m_numbers = {5};

    Actions().CreatePerInstallValue(m_session.Handle());

    EXPECT_EQ(InstallId(kUser), std::nullopt);
    EXPECT_TRUE(m_registry.KeyExists(kUser, ProductKeyPath()));
    EXPECT_FALSE(m_registry.KeyExists(kMachine, ProductKeyPath()));
    EXPECT_FALSE(QFile::exists(m_folder.filePath(u"machine.ini"_s)));
}

TEST_F(QLXInstActionsTest, CreatePerInstallValueNeverWritesTheProgramsNoIdentifier)
{
    ASSERT_TRUE(m_registry.CreateKey(kMachine, ProductKeyPath()));
    m_session.SetProperty("CustomActionData", "1");
    // The program reads -1 as "the installer wrote no identifier".
    m_numbers = {0xFFFFFFFFu, 0xFFFFFFFFu, 12};
    Actions().CreatePerInstallValue(m_session.Handle());
    EXPECT_EQ(InstallId(kMachine), 12u);

    // Without a random number there is no identifier, rather than a guessable one.
    Actions().CreatePerInstallValue(m_session.Handle());
    EXPECT_EQ(InstallId(kMachine), std::nullopt);
}

TEST_F(QLXInstActionsTest, TwoInstallationsInTheSameSecondGetDifferentIdentifiers)
{
    ASSERT_TRUE(m_registry.CreateKey(kMachine, ProductKeyPath()));
    m_session.SetProperty("CustomActionData", "1");
    QList<quint32> ids;
    for (int i = 0; i < 8; ++i) {
        Actions({}, &SystemRandom32).CreatePerInstallValue(m_session.Handle());
        ASSERT_TRUE(InstallId(kMachine));
        ids.append(*InstallId(kMachine));
    }
    for (qsizetype i = 1; i < ids.size(); ++i)
        EXPECT_NE(ids[i], ids[i - 1]);
    // All 32 bits: eight numbers below 32768 would come once in 2^136 draws.
    EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [](quint32 id) { return id > 0x7fffu; }));
}

TEST_F(QLXInstActionsTest, RollbackRemovesTheIdentifierEverywhere)
{
    GiveInstallId(kMachine, 7);
    GiveInstallId(kUser, 8);
    Actions().CreatePerInstallValue_RB();
    EXPECT_EQ(InstallId(kMachine), std::nullopt);
    EXPECT_EQ(InstallId(kUser), std::nullopt);
    EXPECT_TRUE(m_registry.KeyExists(kMachine, ProductKeyPath()));
    EXPECT_TRUE(m_registry.KeyExists(kUser, ProductKeyPath()));
}

TEST_F(QLXInstActionsTest, UpdateUIForRebootClearsTheStartOfferOnlyWhenARebootIsPending)
{
    struct Case
    {
        const char *label;
        QList<int> modes;
        bool cleared;
    };
    const Case cases[] = {
        {"no_reboot", {}, false},
        {"another_mode", {MsiRunMode::MSIRUNMODE_REBOOTATEND - 1}, false},
        {"reboot_at_the_end", {MsiRunMode::MSIRUNMODE_REBOOTATEND}, true},
        {"reboot_now", {MsiRunMode::MSIRUNMODE_REBOOTNOW}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CMsiPropertySession session;
        session.SetProperty("SHOWLAUNCHPROGRAM", "1");
        session.SetProperty("LAUNCHPROGRAM", "1");
        for (const int mode : c.modes)
            session.SetModeOn(mode);

        Actions().UpdateUIForReboot(session.Handle());

        if (c.cleared) {
            const QList<std::pair<QByteArray, QByteArray>> set = {{"SHOWLAUNCHPROGRAM", ""}, {"LAUNCHPROGRAM", ""}};
            EXPECT_EQ(session.SetProperties(), set);
            EXPECT_EQ(session.Property("LAUNCHPROGRAM"), QByteArray());
        } else {
            EXPECT_TRUE(session.SetProperties().isEmpty());
            EXPECT_EQ(session.Property("SHOWLAUNCHPROGRAM"), "1");
            EXPECT_EQ(session.Property("LAUNCHPROGRAM"), "1");
        }
    }
}
