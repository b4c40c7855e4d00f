// Every window of the gallery against the window conventions that code can check, F1 included. The
// findings come from one run of "quill_screenshots --conventions" (the scenes.SceneConventionsRun test,
// which ctest runs first); each convention is a test of its own here.

#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SAllowed
{
    const char *convention;
    const char *scene; // a name, or the start of names followed by "*"
    const char *finding; // a part of the finding's text
    const char *reason;
};

// The scenes that show the building blocks on their own, in sample windows that are no window of the
// program: each block is checked again in the program's windows that use it.
const char *const kSampleWindowScenes[] = {
    "buttons",
    "calendar-combo-dropped",
    "check-combo-dropped",
    "drop-button-edits",
    "grid-controls",
    "grid-guide-strip",
    "image-combos",
    "in-place-editors",
    "layout-after",
    "layout-before",
    "links",
    "typing-notice",
};

// Findings a user would not see as faults, each with the reason.
const SAllowed kNoFault[] = {
    {"tab-order",
        "check-combo-dropped",
        "QCheckBox id 1001",
        "Tab does nothing in the dropped list of choices: the arrow keys move between its items and buttons"},
    {"help-key",
        "*",
        " in CProgressDlg,",
        "a progress dialog is not help-aware: it shows that a long operation runs, and ends with it"},
    {"help-key", "*", " in CLibraryProgressDlg,", "likewise, the progress of the library's copies"},
    {"help-key",
        "updater-*",
        "",
        "Updater is a program of its own, which runs while the program and its help are closed; its dialogs "
        "are plain dialogs without help"},
    {"help-key",
        "autorun-*",
        "",
        "the launcher of the installation medium is a program of its own; it opens the help from its View "
        "Help button"},
};

struct SReport
{
    bool read = false;
    int windows = 0;
    // By convention: "<scene>: <finding>".
    QMap<QString, QStringList> findings;
};

bool SceneMatches(const QString &scene, QLatin1StringView pattern)
{
    return pattern.endsWith(u'*') ? scene.startsWith(pattern.chopped(1)) : scene == pattern;
}

bool IsAllowed(const QString &convention, const QString &scene, const QString &finding)
{
    if (convention == u"help-key"_s
        && std::any_of(std::begin(kSampleWindowScenes), std::end(kSampleWindowScenes), [&](const char *sample) {
               return scene == QLatin1StringView(sample);
           }))
        return true;
    const auto matches = [&](const SAllowed &allowed) {
        return convention == QLatin1StringView(allowed.convention)
            && SceneMatches(scene, QLatin1StringView(allowed.scene))
            && finding.contains(QLatin1StringView(allowed.finding));
    };
    return std::any_of(std::begin(kNoFault), std::end(kNoFault), matches);
}

const SReport &Report()
{
    static const SReport report = [] {
        SReport read;
        QFile file(QStringLiteral(QUILL_CONVENTIONS_REPORT));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return read;
        read.read = true;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u'\t');
            if (fields.size() != 3)
                continue;
            if (fields[0] == u"windows"_s)
                read.windows += fields[2].toInt();
            else if (!IsAllowed(fields[0], fields[1], fields[2]))
                read.findings[fields[0]] << fields[1] + u": "_s + fields[2];
        }
        return read;
    }();
    return report;
}

void ExpectNoFindings(const QString &convention)
{
    const SReport &report = Report();
    ASSERT_TRUE(report.read) << "no report at " << QUILL_CONVENTIONS_REPORT
                             << ": run the scenes.SceneConventionsRun test first";
    ASSERT_GT(report.windows, 0) << "no scene window was inspected";
    const QStringList findings = report.findings.value(convention);
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " finding(s):\n" << findings.join(u'\n').toStdString();
}

TEST(SceneConventions, NoTextIsWiderThanItsControl)
{
    ExpectNoFindings(u"cut-text"_s);
}

TEST(SceneConventions, NoTwoControlsShareAMnemonic)
{
    ExpectNoFindings(u"shared-mnemonic"_s);
}

TEST(SceneConventions, NoPageOfTheMainWindowTakesAMenusLetter)
{
    ExpectNoFindings(u"menu-mnemonic"_s);
}

TEST(SceneConventions, EveryImageAskedForExists)
{
    ExpectNoFindings(u"missing-image"_s);
}

TEST(SceneConventions, ReadOnlyFieldsLookReadOnly)
{
    ExpectNoFindings(u"plain-read-only"_s);
}

TEST(SceneConventions, TabOrderFollowsTheLayout)
{
    ExpectNoFindings(u"tab-order"_s);
}

// Every dialog, at the smallest size its layout allows and with a window manager's frame, fits a
// 1024 x 768 screen beside a 64-pixel panel.
TEST(SceneConventions, EveryDialogFitsASmallScreenBesideAPanel)
{
    ExpectNoFindings(u"dialog-fit"_s);
}

// F1 pressed on each control that the keyboard reaches opens a page of the help laid out beside the
// program (the standard buttons of sheets and wizards explain themselves in a sentence).
TEST(SceneConventions, F1OnEveryControlOpensAPageOfTheHelp)
{
    ExpectNoFindings(u"help-key"_s);
}

} // namespace
