/*
 * Checks how the launcher learns whether and where the program is installed, and how its buttons
 * follow. The folder comes from the package query first, then from InstallDir in the user's
 * settings, then from the machine's. A scoped settings store and a package double supply these
 * sources, so each test sets up just the ones it compares.
 */
#include <gtest/gtest.h>

#include "autorun/InstallState.h"
#include "autorun/LauncherDoubles.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kLauncherKey = u"Software\\Tarrowmere\\Quillestra\\9.0"_s;

} // namespace

TEST(InstallButtons, FollowTheInstallation)
{
    const SInstallButtons notInstalled{true, false, false};
    const SInstallButtons installed{false, true, true};
    // In the two settled states the first flag is the opposite of the other two. This one fits
    // neither, so it shows whether a check corrected the buttons or left them alone.
    const SInstallButtons allOn{true, true, true};
    const struct
    {
        const char *label;
        SInstallButtons before;
        bool isInstalled, firstTime;
        SInstallButtons after;
        bool changed;
    } cases[] = {
        {"opening_not_installed", notInstalled, false, true, notInstalled, false},
        {"opening_installed", notInstalled, true, true, installed, true},
        // The first check leaves buttons alone when Uninstall is already on.
        {"opening_with_uninstall_on", allOn, true, true, allOn, false},
        {"installed_meanwhile", notInstalled, true, false, installed, true},
        {"still_installed", installed, true, false, installed, false},
        {"removed_meanwhile", installed, false, false, notInstalled, true},
        {"still_not_installed", notInstalled, false, false, notInstalled, false},
        {"later_check_corrects_all_on", allOn, true, false, installed, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The refresh changes its argument in place and returns whether anything changed, so it
        // works on a copy.
        SInstallButtons buttons = c.before;
        EXPECT_EQ(RefreshInstallButtons(buttons, c.isInstalled, c.firstTime), c.changed);
        EXPECT_EQ(buttons, c.after);
    }
}

TEST(InstallState, PackageFolderComesFirstWithoutItsTrailingSlash)
{
    CScopedSettingsStore settings;
    // The user's folder is set as well, to prove that the package's wins over it.
    settings.Registry().WriteText(RegistryRoot::CurrentUser, kLauncherKey, u"InstallDir"_s, u"/home/ann/q"_s);
    CPackageQueryDouble packages;
    packages.SetState({true, u"9.0.0"_s, u"/opt/quillestra/bin/"_s});
    const SInstallState state = ReadInstallState(packages);
    EXPECT_TRUE(state.installed);
    EXPECT_EQ(state.installFolder, u"/opt/quillestra/bin"_s);

    // Both folders are still there, but with the package not installed neither may show through.
    packages.SetState({false, {}, u"/opt/quillestra/bin"_s});
    EXPECT_EQ(ReadInstallState(packages).installFolder, QString());
}

TEST(InstallState, WithoutPackageFolderTheUsersInstallDirComesBeforeTheMachines)
{
    CScopedSettingsStore settings;
    CPackageQueryDouble packages;
    // Installed, but with no folder from the package and nothing in the settings yet, so the first
    // answer is empty. The writes below build on each other, adding one source at a time.
    packages.SetState({true, u"9.0.0"_s, QString()});
    EXPECT_EQ(ReadInstallState(packages).installFolder, QString());

    settings.Registry().WriteText(RegistryRoot::LocalMachine, kLauncherKey, u"InstallDir"_s, u"/opt/machine/"_s);
    EXPECT_EQ(ReadInstallState(packages).installFolder, u"/opt/machine"_s);

    settings.Registry().WriteText(RegistryRoot::CurrentUser, kLauncherKey, u"InstallDir"_s, u"/home/ann/q"_s);
    EXPECT_EQ(ReadInstallState(packages).installFolder, u"/home/ann/q"_s);

    // An empty value of the user's does not hide the machine's.
    settings.Registry().WriteText(RegistryRoot::CurrentUser, kLauncherKey, u"InstallDir"_s, QString());
    EXPECT_EQ(ReadInstallState(packages).installFolder, u"/opt/machine"_s);
}

TEST(InstallState, FindsInstallDirUnderTheProgramsOwnSpellingOfTheKey)
{
    CScopedSettingsStore settings;
    // This key differs from kLauncherKey only in the small q of the program's name.
    settings.Registry().WriteText(
        RegistryRoot::LocalMachine, u"Software\\Tarrowmere\\quillestra\\9.0"_s, u"InstallDir"_s, u"/opt/q"_s);
    EXPECT_EQ(ReadInstallDir(), u"/opt/q"_s);
}
