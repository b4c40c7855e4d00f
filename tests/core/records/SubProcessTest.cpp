/*
 * Checks how sub-processes are stored, loaded from current and older layouts, and shown, along
 * with the lean values (type, completion, time and distance) they carry. Times are kept as seconds
 * and numbers with a decimal point; typed and displayed text follows the locale, and the second
 * value is a distance or a time depending on the open analysis. Tests therefore install a scoped
 * locale and a CTestAnalysis before they parse or format. The layout tests build bytes with
 * CArchiveFixtureWriter, load them and compare the text Describe makes of the result.
 */
#include "base/Exceptions.h"
#include "core/records/CurrentAnalysis.h"
#include "core/records/LeanTotals.h"
#include "core/records/LeanValues.h"
#include "core/records/ObjectVersions.h"
#include "core/records/SubProcessInfo.h"
#include "core/services/LocaleService.h"
#include "core/services/MemoryChecklist.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/archive/Archive.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/ArchiveFixtureWriter.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings key that a load can switch on. Among the layouts below, only the sub-process with a
// stored type and completion sets it to 1.
constexpr int SETTING_LEAN_ENABLED = 77;

// The open analysis as the lean functions see it.
class CTestAnalysis final : public ICurrentAnalysis
{
public:
    // Remembers the analysis installed before, so the destructor can put it back.
    CTestAnalysis()
        : m_previous(InstallCurrentAnalysis(this))
    {
    }
    // Runs before root is destroyed, so the installed analysis never has a root that is already
    // gone.
    ~CTestAnalysis() override { InstallCurrentAnalysis(m_previous); }

    const CQVInfo *GetAnalysisRoot() const override { return &root; }
    int GetLeanDataConfig() const override { return config; }
    int GetLeanDistanceUnits() const override { return units; }

    CQVInfo root{u"Plant"_s, 0};
    // With 0 the second value is a distance; with 1 both values are times (Work Time and Wait
    // Time).
    int config = 0;
    // Unit 3 is labelled "m".
    int units = 3;

private:
    ICurrentAnalysis *m_previous;
};

QByteArray Store(const CObject &object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar.WriteObject(&object);
    // Flushes the archive's buffer, so bytes is complete before it is returned.
    ar.Close();
    return bytes;
}

// Loads one sub-process in a fresh load context of a document written by creator.
std::unique_ptr<CSubProcessInfo> Load(const QByteArray &bytes, int creator = 1)
{
    GetObjectVersions().Reset(true);
    // Has to follow Reset, which clears the attributes. Older layouts are read differently
    // depending on this value.
    GetObjectVersions().SetInt(u"DocumentCreator"_s, creator);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    auto item = ReadOwnedObject<CSubProcessInfo>(ar);
    // Bytes left over would mean that the layout was taken for a different one.
    EXPECT_TRUE(ar.AtEnd());
    return item;
}

// Everything a sub-process keeps, as text.
QStringList Describe(const CSubProcessInfo &item)
{
    const CSubProcessData &data = item.GetData();
    QStringList lines{item.GetName(), u"type=%1 completion=%2"_s.arg(data.GetType()).arg(data.GetCompletionPercent())};
    for (const QString &name : {u"AnalysisData1"_s, u"AnalysisData2"_s, u"Details"_s})
        lines << name + u'=' + data.GetValue(name);
    const CSAInitialRiskRecord &risk = item.GetInitialRiskRecord();
    // Seven texts and three factors joined by bars. An unset factor is -1, so an empty record
    // gives seven bars followed by -1|-1|-1.
    lines << QStringList{risk.user,
                 risk.task,
                 risk.hazardCategory,
                 risk.hazard,
                 risk.failureMode,
                 risk.comments,
                 risk.person}
                 .join(u'|')
            + u"|%1|%2|%3"_s.arg(risk.factor1).arg(risk.factor2).arg(risk.factor3);
    return lines;
}

// The current layout of a sub-process "Press" with an empty bag and no children, up to its data's map.
CArchiveFixtureWriter CurrentHead(quint16 schema = 3)
{
    // The schema changes only the outer class record. Schemas 0, 1 and 3 share this head and
    // differ in what follows the child count.
    CArchiveFixtureWriter w;
    w.Object("CSubProcessInfo", schema).Class("CQVInfo", 1).ExObject().Text(u"Press"_s).Count(0);
    return w;
}

} // namespace

TEST(SubProcess, StoresTheCurrentLayoutByteForByte)
{
    const CScopedLocaleService locale;
    // Left at configuration 0, so the second value below is parsed as a distance.
    CTestAnalysis analysis;
    CSubProcessInfo item(u"Press"_s, 0);
    item.GetData().SetType(1);
    item.GetData().SetCompletionPercent(50);
    // 1 hour, 2 minutes and 3 seconds are stored as 3723 seconds.
    item.GetData().SetAnalysisText(1, u"1:02:03"_s, true);
    // The decimal comma of the locale is stored as a point, so the file does not depend on the
    // locale.
    item.GetData().SetAnalysisText(2, u"12,5"_s, true);
    item.GetData().SetValue(u"Details"_s, u"hydraulic"_s);
    // An attribute name of the schema 2 control-system record. The expected bytes have an empty
    // bag, so it must be dropped at the store.
    item.SetString(u"CSubProcessInfoCSAUser"_s, u"left over"_s);

    // Map entries in the stored map order: buckets 3, 6, 7, then bucket 9 newest first ("Type" is
    // added at the store, after "Details").
    CArchiveFixtureWriter expected = CurrentHead();
    expected.Class("CSubProcessData", 1).ExObject().Count(5);
    expected.Texts({u"CompPercent"_s, u"50"_s, u"AnalysisData1"_s, u"3723"_s, u"AnalysisData2"_s, u"12.5"_s});
    expected.Texts({u"Type"_s, u"1"_s, u"Details"_s, u"hydraulic"_s});
    EXPECT_EQ(Store(item), expected.Bytes());
}

// Each layout is loaded twice, by itself and inside an analysis's load, then stored in the current
// layout and loaded again.
TEST(SubProcess, OlderLayoutsLoadStoreAndReloadAlike)
{
    const CScopedSettingsStore settings;
    struct Case
    {
        const char *label;
        QByteArray bytes;
        int creator;
        bool legacy;
        QStringList expected;
        int leanEnabled;
    };
    const QString risk = u"Op|Load|Mechanical|Crushing|Jam|guarded|Ann|1|-1|0"_s;
    const QString noRisk = u"|||||||-1|-1|-1"_s;

    CArchiveFixtureWriter schema2;
    {
        // Nine bag entries follow: seven texts and two factors. Factor2 is left out on purpose and
        // has to load as -1, which gives the 1|-1|0 at the end of risk.
        schema2.Object("CSubProcessInfo", 2).Class("CQVInfo", 1).ExObject(9);
        schema2.BagText(u"CSubProcessInfoCSAUser"_s, u"Op"_s).BagText(u"CSubProcessInfoCSATask"_s, u"Load"_s);
        schema2.BagText(u"CSubProcessInfoCSAHazardCat"_s, u"Mechanical"_s);
        schema2.BagText(u"CSubProcessInfoCSAHazard"_s, u"Crushing"_s);
        schema2.BagText(u"CSubProcessInfoCSAFailureMode"_s, u"Jam"_s);
        schema2.BagText(u"CSubProcessInfoCSAComments"_s, u"guarded"_s);
        schema2.BagText(u"CSubProcessInfoCSAPerson"_s, u"Ann"_s);
        schema2.BagInt(u"CSubProcessInfoCSAFactor1"_s, 1).BagInt(u"CSubProcessInfoCSAFactor3"_s, 0);
        schema2.Text(u"Press"_s).Count(0).Class("CSubProcessData", 1).ExObject().Count(2);
        schema2.Texts({u"CompPercent"_s, u"25"_s, u"Type"_s, u"4"_s});
    }
    CArchiveFixtureWriter robot1 = CurrentHead(1);
    // Schema 1 of the robot product has a class record for the robot data. The empty second and
    // fourth texts are dropped when they are joined into Details.
    robot1.Class("CRobotData", 1).ExObject().Texts({u"Cell 4"_s, QString(), u"Maker"_s, QString(), u"2003"_s});
    CArchiveFixtureWriter robot0 = CurrentHead(0);
    // In schema 0 the robot data follows directly, without a class record of its own.
    robot0.ExObject().Texts({u"Cell 4"_s, u"L7"_s, u"Maker"_s, u"M-1"_s, QString()});
    CArchiveFixtureWriter legacy0;
    // The legacy layout has neither the base's class record nor a bag, only the name and the child
    // count.
    legacy0.Object("CSubProcessInfo", 0).Text(u"Press"_s).Count(0);
    CArchiveFixtureWriter noData = CurrentHead(3);
    noData.Class("CSubProcessData", 1).ExObject().Count(0);

    // The bytes do not say which product wrote them: schema 1 appears with and without robot data.
    // The creator (2 or 3 for robot, 1 for this product) decides whether it is read.
    const Case cases[] = {
        {"schema 2 with its control-system record",
            schema2.Bytes(),
            1,
            false,
            {u"Press"_s, u"type=4 completion=25"_s, u"AnalysisData1="_s, u"AnalysisData2="_s, u"Details="_s, risk},
            1},
        {"schema 1 of the robot product",
            robot1.Bytes(),
            3,
            false,
            {u"Press"_s,
                u"type=0 completion=-1"_s,
                u"AnalysisData1="_s,
                u"AnalysisData2="_s,
                u"Details=Cell 4, Maker, 2003"_s,
                noRisk},
            0},
        {"schema 0 of the robot product",
            robot0.Bytes(),
            2,
            false,
            {u"Press"_s,
                u"type=0 completion=-1"_s,
                u"AnalysisData1="_s,
                u"AnalysisData2="_s,
                u"Details=Cell 4, L7, Maker, M-1"_s,
                noRisk},
            0},
        {"schema 1 of this product",
            CurrentHead(1).Bytes(),
            1,
            false,
            {u"Press"_s, u"type=0 completion=-1"_s, u"AnalysisData1="_s, u"AnalysisData2="_s, u"Details="_s, noRisk},
            0},
        {"legacy layout",
            legacy0.Bytes(),
            1,
            true,
            {u"Press"_s, u"type=0 completion=-1"_s, u"AnalysisData1="_s, u"AnalysisData2="_s, u"Details="_s, noRisk},
            0},
        {"schema 3 without lean data",
            noData.Bytes(),
            1,
            false,
            {u"Press"_s, u"type=0 completion=-1"_s, u"AnalysisData1="_s, u"AnalysisData2="_s, u"Details="_s, noRisk},
            0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int off = 0;
        // Set to 0 before each load, so a 1 afterwards can only come from that load.
        GetSettingsStore().SetValue(SETTING_LEAN_ENABLED, &off, nullptr);
        // Set before Load, whose Reset leaves this mode alone, and cleared right after, so the
        // reload below reads the current layout.
        GetObjectVersions().SetLegacyMode(c.legacy);
        std::unique_ptr<CSubProcessInfo> loaded = Load(c.bytes, c.creator);
        GetObjectVersions().SetLegacyMode(false);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(Describe(*loaded), c.expected);
        EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_LEAN_ENABLED), c.leanEnabled);
        {
            // Inside an analysis's load the answer is written once, when the load ends.
            GetSettingsStore().SetValue(SETTING_LEAN_ENABLED, &off, nullptr);
            // The setting is written when this object goes out of scope, hence the check for 0
            // inside the block and for the final value after it.
            const CLeanViewLoadScope analysisLoad;
            GetObjectVersions().SetLegacyMode(c.legacy);
            EXPECT_TRUE(Load(c.bytes, c.creator));
            GetObjectVersions().SetLegacyMode(false);
            EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_LEAN_ENABLED), 0);
        }
        EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_LEAN_ENABLED), c.leanEnabled);

        // Stored again in the current layout, without the old record's values; the reload agrees.
        const QByteArray stored = Store(*loaded);
        EXPECT_FALSE(stored.contains("CSubProcessInfoCSA"));
        // Uses the default creator even for robot files, as their texts are now kept in Details
        // and no robot data is stored.
        std::unique_ptr<CSubProcessInfo> reloaded = Load(stored);
        ASSERT_TRUE(reloaded);
        QStringList expected = c.expected;
        // The old risk record is read but not stored, so its line, the last one, is empty after
        // the reload.
        expected.last() = noRisk;
        EXPECT_EQ(Describe(*reloaded), expected);
        // Shows that the store wrote the current schema for each class.
        EXPECT_EQ(GetObjectVersions().GetOlderCount(), 0);
    }
}

TEST(SubProcess, NewerSchemaIsRefused)
{
    // One above the current schema 3. The missing data after the head does not matter, as the
    // class is refused first.
    EXPECT_THROW(Load(CurrentHead(4).Bytes()), CObjectVersionException);
}

TEST(SubProcess, TypeAndCompletionAreNormalised)
{
    CSubProcessData data;
    // A type out of range becomes 0, while 6 is still valid.
    data.SetType(9);
    EXPECT_EQ(data.GetType(), 0);
    data.SetType(6);
    EXPECT_EQ(data.GetType(), 6);
    // 30 is not one of the steps, so it becomes 0 percent and not the nearest step, 25.
    data.SetCompletionPercent(30);
    EXPECT_EQ(data.GetCompletionPercent(), 0);
    data.SetCompletionPercent(75);
    QString text;
    data.FormatCompletion(text);
    EXPECT_EQ(text, u"75%"_s);
    // -1 means no completion was given and is shown as empty text.
    data.SetCompletionPercent(-1);
    data.FormatCompletion(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(PercentToCompletionCode(50), 3);
    // A percentage that is no step has code 0, and a code out of range gives -1.
    EXPECT_EQ(PercentToCompletionCode(30), 0);
    EXPECT_EQ(CompletionCodeToPercent(5), 100);
    EXPECT_EQ(CompletionCodeToPercent(6), -1);
    // An unknown type is named like the default one.
    GetSubProcessTypeName(12, text);
    EXPECT_EQ(text, u"Other"_s);
    GetSubProcessTypeName(ParseSubProcessType(u"5"_s), text);
    EXPECT_EQ(text, u"Store"_s);
}

TEST(SubProcess, RobotTextsJoinWithoutEmptyOnes)
{
    CRobotData robot;
    robot.m_cell = u"C1"_s;
    robot.m_manufacturer = u"Maker"_s;
    robot.m_date = u"2001"_s;
    QString text;
    JoinRobotDataText(text, robot);
    EXPECT_EQ(text, u"C1, Maker, 2001"_s);
    // Without a cell nothing is joined, although manufacturer and date are still set, and the
    // caller's text is left as it was.
    robot.m_cell.clear();
    text = u"unchanged"_s;
    JoinRobotDataText(text, robot);
    EXPECT_EQ(text, u"unchanged"_s);
}

TEST(LeanValues, TimesAndDistancesFollowTheLocale)
{
    const CScopedLocaleService locale; // decimal ",", time ":"
    CTestAnalysis analysis;
    CSubProcessData data;
    // A lone number is in seconds. Parts may have decimals: "1,5:0" is 1.5 minutes, or 90.
    // Converted times are rounded to whole seconds (2.5 to 3), and of more than three parts the
    // last three count. Without conversion the number is kept as typed, so 3723.4 keeps its
    // fraction and only the display drops it.
    struct Case
    {
        int n;
        QString typed;
        bool convert;
        QString stored, shown, fixed;
    } const cases[] = {
        {1, u"1:02:03"_s, true, u"3723"_s, u"1:02:03"_s, u"1:02:03"_s},
        {1, u"90"_s, true, u"90"_s, u"0:01:30"_s, u"0:01:30"_s},
        {1, u"1,5:0"_s, true, u"90"_s, u"0:01:30"_s, u"0:01:30"_s},
        {1, u"2,5"_s, true, u"3"_s, u"0:00:03"_s, u"0:00:03"_s},
        {1, u"9:1:2:3"_s, true, u"3723"_s, u"1:02:03"_s, u"1:02:03"_s},
        {1, u"3723,4"_s, false, u"3723.4"_s, u"1:02:03"_s, u"1:02:03"_s},
        {2, u"1234,5"_s, true, u"1234.5"_s, u"1234,5"_s, u"1.234,50"_s},
        {2, QString(), true, QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        data.SetAnalysisText(c.n, c.typed, c.convert);
        EXPECT_EQ(data.GetValue(c.n == 1 ? u"AnalysisData1"_s : u"AnalysisData2"_s), c.stored);
        // Filled beforehand to show that an empty value clears the text instead of leaving it.
        QString text = u"x"_s;
        data.FormatAnalysisValue(c.n, text);
        EXPECT_EQ(text, c.shown);
        // The fixed form differs for distances only, with digit grouping and two decimals: 1234.5
        // becomes 1.234,50.
        data.FormatAnalysisValueFixed(c.n, text);
        EXPECT_EQ(text, c.fixed);
    }

    // Under Work Time / Wait Time both values are times.
    analysis.config = 1;
    data.SetAnalysisText(2, u"1:00"_s, true);
    EXPECT_EQ(data.GetValue(u"AnalysisData2"_s), u"60"_s);
    QString text;
    data.FormatAnalysisValueFixed(2, text);
    EXPECT_EQ(text, u"0:01:00"_s);
}

TEST(LeanValues, ValidationLabelsAndMessages)
{
    CScopedLocaleService locale;
    // With a point between the time parts and a comma for decimals, the two cannot be confused in
    // the inputs below.
    locale.Profile().timeSeparator = u"."_s;
    CTestAnalysis analysis;
    EXPECT_TRUE(ParseAnalysisValue(1, QString()));
    EXPECT_TRUE(ParseAnalysisValue(1, u"999.9999.99999"_s));
    // Just past the limits: 999 hours are accepted above, 1000 are not, and neither are 100000
    // seconds.
    EXPECT_FALSE(ParseAnalysisValue(1, u"1000.0.0"_s));
    EXPECT_FALSE(ParseAnalysisValue(1, u"100000"_s));
    // Stricter than SetAnalysisText, which takes the last three of four parts. A distance is not
    // checked for time parts at all.
    EXPECT_FALSE(ParseAnalysisValue(1, u"1.2.3.4"_s));
    EXPECT_TRUE(ParseAnalysisValue(2, u"1.2.3.4"_s));

    QString text;
    FormatTimeFormatError(1, text);
    EXPECT_EQ(text, u"The specified Time value is invalid. Time values should be of the form: [h].mm.ss."_s);
    FormatTimeFormatError(2, text);
    EXPECT_EQ(text, u"The specified Distance value is invalid. "_s);
    // The last flag adds the time format to a time label, and the one before it adds the unit to a
    // distance label.
    GetAnalysisUnitsLabel(1, text, false, true);
    EXPECT_EQ(text, u"Time (h.mm.ss)"_s);
    GetAnalysisUnitsLabel(2, text, true, false);
    EXPECT_EQ(text, u"Distance (m)"_s);
    GetAnalysisUnitsLabel(2, text, false, false);
    EXPECT_EQ(text, u"Distance"_s);
    FormatZeroLeanValue(2, text);
    EXPECT_EQ(text, u"0,00"_s);
    // From here the second value is a time, so its label has no distance unit even when one is
    // asked for, and its zero is written as a time.
    analysis.config = 1;
    GetAnalysisUnitsLabel(2, text, true, false);
    EXPECT_EQ(text, u"Wait Time"_s);
    FormatZeroLeanValue(2, text);
    EXPECT_EQ(text, u"0.00.00"_s);
    GetDistanceUnitName(1, text, false);
    EXPECT_EQ(text, u"Inches"_s);
    // An unknown unit falls back to the name of unit 1.
    GetDistanceUnitName(7, text, false);
    EXPECT_EQ(text, u"Inches"_s);
}

TEST(LeanValues, TotalsAddUpThePlantsSubProcesses)
{
    const CScopedLocaleService locale;
    CTestAnalysis analysis;
    // Type 1 adds up to 90 seconds and 1500.5 in distance. With the 3600 seconds of type 3, the
    // total time is 3690 seconds, or 1:01:30.
    for (const auto &[type, time, distance] : {std::tuple{1, 60.f, 1000.f}, {1, 30.f, 500.5f}, {3, 3600.f, 0.f}}) {
        auto item = std::make_unique<CSubProcessInfo>(u"S%1"_s.arg(analysis.root.GetChildren().GetSize()), 0);
        item->GetData().SetType(type);
        item->GetData().SetAnalysisValue(1, time);
        item->GetData().SetAnalysisValue(2, distance);
        analysis.root.AddChild(std::move(item), false);
    }
    // Adds up the sub-processes under the installed analysis's root. FormatCompletionValue only
    // shows these totals, so this has to come first.
    RecalculateLeanTotals();
    QString text;
    // The first argument picks the count (0), time (1) or distance (2); the second is the type,
    // with -1 for all types together.
    FormatCompletionValue(0, 1, text);
    EXPECT_EQ(text, u"2"_s);
    FormatCompletionValue(0, -1, text);
    EXPECT_EQ(text, u"3"_s);
    FormatCompletionValue(1, -1, text);
    EXPECT_EQ(text, u"1:01:30"_s);
    FormatCompletionValue(2, 1, text);
    EXPECT_EQ(text, u"1.500,50"_s);
    text = u"kept"_s;
    // There is no total for type 7, so the caller's text is left alone.
    FormatCompletionValue(1, 7, text);
    EXPECT_EQ(text, u"kept"_s);
}

TEST(SubProcess, OutlineShowsTheColumnsAndTheChecklistDetails)
{
    const CScopedLocaleService locale;
    CTestAnalysis analysis;
    CScopedMemoryChecklist checklist;
    checklist->AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);

    // A sub-process new to the checklist is added to it, with its details, as a temporary entry.
    auto item = std::make_unique<CSubProcessInfo>(u"Press"_s, 0);
    // Set before AddChild, because that call creates the checklist entry and copies the details
    // into it.
    item->GetData().SetValue(u"Details"_s, u"hydraulic"_s);
    item->GetData().SetAnalysisText(1, u"90"_s, true);
    item->GetData().SetCompletionPercent(100);
    CSubProcessInfo *press = static_cast<CSubProcessInfo *>(analysis.root.AddChild(std::move(item), false));
    // 1 is the state of an item whose checklist entry is temporary.
    EXPECT_EQ(press->GetState(), 1);
    // Found at index 0 although the case differs from "Press".
    EXPECT_EQ(checklist->FindSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"press"_s), 0);

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // No distance was set, so its column is left out. The type was not set either, but is still
    // written, as "Other".
    press->WriteOutline(file, false);
    EXPECT_EQ(file.data(),
        QByteArray("Press\nType: Other\nDetails: hydraulic\nTime (h:mm:ss): 0:01:30\nCompletion %: 100%\n"));
    // Names the kind of record, not the sub-process type shown in the outline.
    EXPECT_EQ(press->GetTypeName(), u"Machine / Equipment / System"_s);
}
