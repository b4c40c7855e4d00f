/*
 * Checks how program arguments turn into a shell command, a file name and the special modes for
 * text rendering, shell initialisation and updating. Each table row is parsed into a fresh info
 * object, and all its getters are compared with the row, so a switch that leaks into an unrelated
 * field also fails. The last test covers the stored splash setting, which has to be in place
 * before parsing.
 */
#include "app/CommandLineInfo.h"

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SCommandLineCase
{
    const char *label;
    QStringList arguments;
    ShellCommand command;
    // Can be filled even when the command is FileNew: a document followed by -NoSplash is
    // remembered but not opened.
    QString fileName;
    bool noSplash = false;
    // The second plain parameter after the PrintText switch; it stays empty when only the document
    // is given, and the mode still applies.
    QString printTextOutput = {}; // set: text-rendering mode
    // At most three parameters are kept. With 1, 2, 3 and a.qlx after the switch, a.qlx is dropped
    // and does not become the file name.
    QStringList shellInitParams = {}; // set: shell-initialisation mode
    // Independent of the command: with a package the command is FileOpen and the package is the
    // file name, without one it is FileNew.
    bool applyUpdate = false;
    // The text after the switch name and one separator character, so both ":" and "=" work:
    // /updaterargs=-x gives -x.
    QString updaterArgs = {};
};

// Known switches match in any letter case behind "-", "--" or "/". A slash before an unknown name
// is taken as a path, so /Print is a file, while an unknown dash switch such as -p is ignored.
// PrintText implies no splash and leaves the ShellInit list empty even when that switch comes
// first.
const SCommandLineCase kCases[] = {
    {"nothing_is_file_new", {}, ShellCommand::FileNew, {}},
    {"document_is_opened", {u"a.qlx"_s}, ShellCommand::FileOpen, u"a.qlx"_s},
    {"second_plain_parameter_dropped", {u"a.qlx"_s, u"b.qlx"_s}, ShellCommand::FileOpen, u"a.qlx"_s},
    {"absolute_path_is_a_file", {u"/home/ana/press.qlx"_s}, ShellCommand::FileOpen, u"/home/ana/press.qlx"_s},
    {"slash_unknown_name_is_a_file", {u"/Print"_s}, ShellCommand::FileOpen, u"/Print"_s},
    {"double_dash_ends_switches", {u"--"_s, u"-NoSplash"_s}, ShellCommand::FileOpen, u"-NoSplash"_s},
    {"unknown_switch_ignored", {u"-p"_s, u"a.qlx"_s}, ShellCommand::FileOpen, u"a.qlx"_s},
    // The last parameter reaches the general rule: the document is opened.
    {"document_then_unknown_switch", {u"a.qlx"_s, u"--verbose"_s}, ShellCommand::FileOpen, u"a.qlx"_s},
    // NoSplash is the program's own switch: the last parameter never reaches the general rule.
    {"document_then_nosplash", {u"a.qlx"_s, u"-NoSplash"_s}, ShellCommand::FileNew, u"a.qlx"_s, true},
    {"nosplash_then_document", {u"/nosplash"_s, u"a.qlx"_s}, ShellCommand::FileOpen, u"a.qlx"_s, true},
    {"print_text",
        {u"/PrintText"_s, u"a.qlx"_s, u"out.txt"_s},
        ShellCommand::FileNothing,
        u"a.qlx"_s,
        true,
        u"out.txt"_s},
    {"print_text_case_and_prefix",
        {u"--printTEXT"_s, u"/tmp/a.qlx"_s, u"/tmp/out.txt"_s, u"extra"_s},
        ShellCommand::FileNothing,
        u"/tmp/a.qlx"_s,
        true,
        u"/tmp/out.txt"_s},
    {"print_text_without_output", {u"-PrintText"_s, u"a.qlx"_s}, ShellCommand::FileNothing, u"a.qlx"_s, true},
    {"print_text_wins_over_shell_init",
        {u"-ShellInit"_s, u"-PrintText"_s, u"a.qlx"_s, u"out.txt"_s},
        ShellCommand::FileNothing,
        u"a.qlx"_s,
        true,
        u"out.txt"_s},
    {"shell_init_takes_three_and_drops_the_fourth",
        {u"-ShellInit"_s, u"1"_s, u"2"_s, u"3"_s, u"a.qlx"_s},
        ShellCommand::FileNew,
        {},
        false,
        {},
        {u"1"_s, u"2"_s, u"3"_s}},
    {"shell_init_after_document",
        {u"a.qlx"_s, u"/SHELLINIT"_s, u"x"_s},
        ShellCommand::FileNew,
        u"a.qlx"_s,
        false,
        {},
        {u"x"_s}},
    {"apply_update_with_package",
        {u"-ApplyUpdate"_s, u"update.zip"_s},
        ShellCommand::FileOpen,
        u"update.zip"_s,
        false,
        {},
        {},
        true},
    {"apply_update_without_package", {u"-ApplyUpdate"_s}, ShellCommand::FileNew, {}, false, {}, {}, true},
    {"updater_args_after_any_separator",
        {u"-UpdaterArgs:/Silent /LaunchApp"_s},
        ShellCommand::FileNew,
        {},
        false,
        {},
        {},
        false,
        u"/Silent /LaunchApp"_s},
    {"updater_args_slash_prefix", {u"/updaterargs=-x"_s}, ShellCommand::FileNew, {}, false, {}, {}, false, u"-x"_s},
    {"updater_args_alone_stores_nothing", {u"-UpdaterArgs"_s}, ShellCommand::FileNew, {}},
};

// Gives the commands readable names, so a mismatch prints as FileNew against FileOpen.
const char *Name(ShellCommand command)
{
    switch (command) {
    case ShellCommand::FileNew:
        return "FileNew";
    case ShellCommand::FileOpen:
        return "FileOpen";
    case ShellCommand::FileNothing:
        return "FileNothing";
    }
    return "?";
}

} // namespace

TEST(CommandLineInfo, ParsesEveryCase)
{
    CScopedSettingsStore settings;
    for (const SCommandLineCase &c : kCases) {
        SCOPED_TRACE(c.label);
        CQuillestraCommandLineInfo info;
        ParseCommandLine(c.arguments, info);
        EXPECT_STREQ(Name(info.GetShellCommand()), Name(c.command));
        EXPECT_EQ(info.GetFileName(), c.fileName);
        EXPECT_EQ(info.IsNoSplash(), c.noSplash);
        // The table has no column for this mode: FileNothing stands for it, so a row expecting
        // that command also expects text rendering here and below.
        EXPECT_EQ(info.IsPrintText(), c.command == ShellCommand::FileNothing);
        EXPECT_EQ(info.GetPrintTextOutput(), c.printTextOutput);
        EXPECT_EQ(info.GetShellInitParams(), c.shellInitParams);
        EXPECT_EQ(info.IsApplyUpdate(), c.applyUpdate);
        EXPECT_EQ(info.GetUpdaterArgs(), c.updaterArgs);
        // This check works on the raw arguments without an info object and must agree with the
        // full parse.
        EXPECT_EQ(IsTextRenderingCommandLine(c.arguments), c.command == ShellCommand::FileNothing);
    }
}

TEST(CommandLineInfo, SplashSettingOffActsLikeNoSplash)
{
    CScopedSettingsStore settings;
    const int off = 0;
    // Stored before parsing because the parse picks it up. Unlike a trailing -NoSplash, the
    // setting leaves the command alone, so the document is still opened.
    settings.Store().SetValue(34, &off, nullptr);
    CQuillestraCommandLineInfo info;
    ParseCommandLine({u"a.qlx"_s}, info);
    EXPECT_TRUE(info.IsNoSplash());
    EXPECT_EQ(info.GetShellCommand(), ShellCommand::FileOpen);
}
