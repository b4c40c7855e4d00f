/*
 * Checks which defaults a new analysis picks up, the text summary it writes, and the version data
 * of the running program. The analysis tests first put a scoped settings store in place, and one
 * also installs a fake provider of safety models, before the analysis object is built, because its
 * starting values depend on both. The fake swaps itself in on construction and puts the earlier
 * provider back on destruction, so two blocks of one test can work with different installations.
 */
#include "core/records/AnalysisInfo.h"
#include "core/records/AppInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SafetyRiskModels.h"
#include "core/settings/ScopedSettingsStore.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers "loaded" only for the method types given, and records every request.
class CInstalledSafetyModels final : public ISafetyRiskModels
{
public:
    // Members initialise in declaration order, so m_installed is filled before the install call
    // makes this object reachable through the global provider.
    explicit CInstalledSafetyModels(QList<int> installed)
        : m_installed(std::move(installed))
        , m_previous(InstallSafetyRiskModels(this))
    {
    }
    // Nested providers must be destroyed in reverse order of creation, or a provider that is
    // already gone would be installed again; block scope ensures this here.
    ~CInstalledSafetyModels() override { InstallSafetyRiskModels(m_previous); }
    int LoadBuiltInSafetyRiskModel(int methodType, bool allowBuiltInCopy) override
    {
        requests << u"%1%2"_s.arg(methodType).arg(allowBuiltInCopy ? u"+copy"_s : QString());
        // 0 means the model was loaded and 1 that it is not available.
        return m_installed.contains(methodType) ? 0 : 1;
    }
    QStringList requests;

private:
    QList<int> m_installed;
    ISafetyRiskModels *m_previous;
};

QByteArray Summary(const CAnalysisInfo &info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    info.WriteSummary(buffer);
    // The buffer owns its byte array, so the bytes are returned by value and outlive it.
    return buffer.data();
}

} // namespace

TEST(AnalysisInfo, NewAnalysisTakesItsDefaultsFromTheSettings)
{
    CScopedSettingsStore settings;
    // The unit value 2 differs from the other two, so swapping settings 73 and 74 would make the
    // test fail.
    const int on = 1, workTime = 1, feet = 2;
    settings.Store().SetValue(5, &on, nullptr);
    settings.Store().SetValue(73, &workTime, nullptr);
    settings.Store().SetValue(74, &feet, nullptr);
    const CProcessAnalysisInfo root;
    EXPECT_EQ(root.GetReviewWarning(), 1);
    EXPECT_EQ(root.GetLeanDataConfig(), 1);
    EXPECT_EQ(root.GetLeanDistanceUnits(), 2);
    EXPECT_EQ(root.GetAssessmentType(), 1);
    EXPECT_EQ(root.GetAssessmentFlag(CAnalysisInfo::DETAILED), 1);
    EXPECT_EQ(root.GetAssessmentFlag(CAnalysisInfo::PRELIMINARY), 0);
    // A new analysis is not empty: it already holds the "Not Applicable" entry with its fixed id
    // 99999.
    ASSERT_EQ(root.GetControlSystems().GetSize(), 1);
    EXPECT_EQ(root.GetControlSystems().GetAt(0)->GetId(), 99999);
    EXPECT_EQ(root.GetTreeImage(), 5);
}

TEST(AnalysisInfo, ControlSystemMethodIsTheFirstInstalledSafetySystem)
{
    CScopedSettingsStore settings;
    {
        CInstalledSafetyModels models({5, 6});
        const CAnalysisInfo info;
        EXPECT_EQ(info.GetControlSystemMethod(), 6);
        // The probing order is not numeric: 6 is asked before 5, so with both installed 6 wins and
        // 5 is never requested.
        EXPECT_EQ(models.requests, (QStringList{u"0"_s, u"1"_s, u"2"_s, u"6"_s}));
    }
    {
        // None installed: method 0, with the program's own copy of its system.
        CInstalledSafetyModels models({});
        const CAnalysisInfo info;
        EXPECT_EQ(info.GetControlSystemMethod(), 0);
        EXPECT_EQ(models.requests, (QStringList{u"0"_s, u"1"_s, u"2"_s, u"6"_s, u"5"_s, u"7"_s, u"0+copy"_s}));
    }
}

TEST(AnalysisInfo, SummaryListsTheHeaderLines)
{
    CScopedSettingsStore settings;
    CAnalysisInfo info;
    info.SetName(u"Press line"_s);
    info.SetDescription(u"Guarding study"_s);
    info.SetCompany(u"Acme"_s);
    info.SetFacilityLocation(u"Plant 3"_s);
    info.SetProductIdentifier(u"PL-7"_s);
    info.SetLifecycleStage(u"Commissioning"_s);
    info.SetLimits(u"Cell 4 only"_s);
    info.SetSources(u"Manuals"_s);
    info.SetAssessmentFlag(CAnalysisInfo::PRELIMINARY, 1);
    info.SetAssessmentFlag(CAnalysisInfo::ALTERNATIVE_METHOD, 1);
    info.GetAnalysts() << u"Ann"_s << u"Bob"_s;
    // DETAILED was not set above, yet it is listed, because a new analysis has that flag on by
    // default. The analyst line has no space after its colon, unlike the other lines.
    EXPECT_EQ(Summary(info),
        QByteArray("Application: Press line\nDescription: Guarding study\nCompany: Acme\nFacility Location: Plant 3\n"
                   "Product Identifier: PL-7\nLifecycle Stage: Commissioning\nAnalyst Name(s):Ann, Bob\n"
                   "Assessment Type: Preliminary, Detailed, Alternative Method\nLimits: Cell 4 only\n"
                   "Sources: Manuals\n"));

    const CAnalysisInfo empty;
    EXPECT_TRUE(Summary(empty).contains("\nAnalyst Name(s):\nAssessment Type: Detailed\n"));
}

TEST(AppInfo, RunningProgramDescribesThisRelease)
{
    // The suffix starts as "x" to prove that the call clears it instead of leaving it untouched.
    QString product, suffix = u"x"_s, tag, stamp;
    int major = 0, minor = 0, build = 0;
    GetAppInfo().GetVersionInfo(&product, &major, &minor, &build, &suffix, &tag, &stamp);
    EXPECT_EQ(u"%1 %2.%3.%4 %5"_s.arg(product).arg(major).arg(minor).arg(build).arg(tag), u"quillestra 9.1.1 RC1"_s);
    EXPECT_TRUE(suffix.isEmpty());
    EXPECT_EQ(stamp, u"Jan 16 2026 17:40:15"_s);
    // Only the outputs asked for are filled.
    GetAppInfo().GetVersionInfo(nullptr, &major, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(major, 9);
}
