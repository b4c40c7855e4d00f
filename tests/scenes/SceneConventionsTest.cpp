// Every window of the gallery against the window conventions that code can check. The findings come
// from one run of "quill_screenshots --conventions" (the scenes.SceneConventionsRun test, which ctest
// runs first); each convention is a test of its own here.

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
    const char *scene;
    const char *finding; // a part of the finding's text
    const char *reason;
};

// Findings a user would not see as faults, each with the reason.
const SAllowed kNoFault[] = {
    {"tab-order",
        "check-combo-dropped",
        "QCheckBox id 1001",
        "Tab does nothing in the dropped list of choices: the arrow keys move between its items and buttons"},
};

struct SReport
{
    bool read = false;
    int windows = 0;
    // By convention: "<scene>: <finding>".
    QMap<QString, QStringList> findings;
};

bool IsAllowed(const QString &convention, const QString &scene, const QString &finding)
{
    const auto matches = [&](const SAllowed &allowed) {
        return convention == QLatin1StringView(allowed.convention) && scene == QLatin1StringView(allowed.scene)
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

} // namespace
