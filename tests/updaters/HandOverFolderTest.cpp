// The updates folder the main program names on the command line: the updater programs may run as
// root for the user who asked for the update, and take it only as a real folder of that user's.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "update/FolderWithoutLinks.h"
#include "update/UpdateFolders.h"
#include "updaters/HandOverFolder.h"
#include "updaters/UpdateOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class HandOverFolder : public UpdaterProcessTest
{
protected:
    static uid_t User() { return ExpectedRestartUser(); }
    SHandOverFolder Choose(const QString &named) const
    {
        return ChooseUpdatesFolder(named, Path(u"Library"_s), Path(u"install"_s), User());
    }
};

} // namespace

TEST_F(HandOverFolder, OnlyARealFolderOfTheUsersIsTaken)
{
    ASSERT_TRUE(QDir().mkpath(Path(u"real/Updates"_s)));
    GiveToUser(Path(u"real"_s));
    GiveToUser(Path(u"real/Updates"_s));
    ASSERT_TRUE(QFile::link(Path(u"real/Updates"_s), Path(u"linked"_s)));
    ASSERT_TRUE(QFile::link(Path(u"real"_s), Path(u"parent"_s)));
    WriteBytes(Path(u"real/file"_s), "not a folder\n");
    GiveToUser(Path(u"real/file"_s));
    ASSERT_TRUE(QDir().mkpath(Path(u"others"_s)));
    // As a plain user, whose files are all their own, the folder of another's is root's.
    const QString others = geteuid() == 0 ? Path(u"others"_s) : u"/"_s;
    ASSERT_NO_FATAL_FAILURE(GiveToOther(Path(u"others"_s)));
    // A folder of the user's that only root may reach: the user's own rights do not reach it.
    ASSERT_TRUE(QDir().mkpath(Path(u"shut/Updates"_s)));
    GiveToUser(Path(u"shut/Updates"_s));
    ASSERT_NO_FATAL_FAILURE(GiveToOther(Path(u"shut"_s)));
    ASSERT_TRUE(QFile::setPermissions(Path(u"shut"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const SHandOverFolder taken = Choose(Path(u"real/./Updates/"_s));
    EXPECT_EQ(taken.path, Path(u"real/Updates"_s));
    EXPECT_TRUE(taken.named);
    const struct
    {
        const char *label;
        QString named;
    } refused[] = {
        {"a link to the folder", Path(u"linked"_s)},
        {"a link on the way", Path(u"parent/Updates"_s)},
        {"a relative path", u"real/Updates"_s},
        {"a file", Path(u"real/file"_s)},
        {"a missing folder", Path(u"real/missing"_s)},
        {"another's folder", others},
        {"a folder out of the user's reach", Path(u"shut/Updates"_s)},
    };
    for (const auto &refusal : refused) {
        SCOPED_TRACE(refusal.label);
        const SHandOverFolder chosen = Choose(refusal.named);
        EXPECT_TRUE(chosen.path.isEmpty()) << chosen.path.toStdString();
        EXPECT_TRUE(chosen.named);
    }

    ASSERT_TRUE(QFile::setPermissions(Path(u"shut"_s), QFileDevice::Permissions(0x7700)));

    // Not named: where the settings put it.
    const SHandOverFolder lookedUp = Choose({});
    EXPECT_FALSE(lookedUp.named);
    EXPECT_EQ(lookedUp.path, ResolvePath(GetUpdatesFolder(Path(u"Library"_s), Path(u"install"_s))));
}

TEST(UpdaterOptions, UpdatesFolderSwitchTakesTheNextArgumentAsItsValue)
{
    CUpdateOptions options;
    options.ParseArguments({u"/Silent"_s, u"-updatesdir"_s, u"/Silent"_s, u"/LaunchApp"_s});
    EXPECT_EQ(options.UpdatesFolder(), u"/Silent"_s);
    EXPECT_TRUE(options.GetOption(UpdaterOption::Silent));
    EXPECT_TRUE(options.GetOption(UpdaterOption::LaunchApp));
    CUpdateOptions last;
    last.ParseArguments({u"/UpdatesDir"_s});
    EXPECT_TRUE(last.UpdatesFolder().isEmpty());
    EXPECT_TRUE(last.ParameterSeen());
}
