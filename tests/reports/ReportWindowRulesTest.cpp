/*
 * Checks the rules behind the report windows without opening one: which reports are listed, sorted
 * and selectable, what is printed as a follow-up, how page setup turns margins, which save date is
 * used, what a job key holds and how an export name picks its format. Several tests run a table of
 * cases through one function, with SCOPED_TRACE naming the case that fails. The report list tests
 * share a fixture because the catalogue is global and takes its favourites from the current
 * settings store, so it has to be dropped whenever that store or its favourites change.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "core/services/MemoryChecklist.h"
#include "core/settings/SettingsStore.h"
#include "reports/PageSetupRules.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportExportFormats.h"
#include "reports/ReportFilterModel.h"
#include "reports/ReportFollowUp.h"
#include "reports/ReportHeaderFooter.h"
#include "reports/ReportJobKey.h"
#include "reports/ReportListRules.h"
#include "reports/ReportRequest.h"
#include "reports/SaveDate.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_FAVORITE = 124;
constexpr int SETTING_SORT_KEY = 126;

// Private settings and a catalogue that reads its favourites from them.
class ReportListTest : public testing::Test
{
protected:
    // m_settings is constructed before this body runs, so the next GetReportCatalog() call builds
    // the catalogue from the private store.
    ReportListTest() { DestroyReportCatalog(); }
    // The body runs before m_settings is destroyed, so no catalogue filled from the private store
    // is left for the next test.
    ~ReportListTest() override { DestroyReportCatalog(); }

    // Drops the catalogue so that its next use reads the favourites written here. The report id is
    // the sub-index of the setting, and a value of 1 marks a favourite. Earlier favourites are not
    // cleared.
    void SetFavorites(std::initializer_list<int> ids)
    {
        DestroyReportCatalog();
        const int one = 1;
        for (int id : ids)
            GetSettingsStore().SetValue(SETTING_FAVORITE, &one, nullptr, id);
    }
    QStringList Names(const QList<int> &ids)
    {
        QStringList names;
        for (int id : ids) {
            QString name;
            GetReportCatalog().GetName(id, name);
            names << name;
        }
        return names;
    }

    CScopedSettingsStore m_settings;
};

// One row of inputs for ListedReports and the ids it must return. The order of ids counts, because
// the lists are compared element by element.
struct SViewCase
{
    const char *label;
    int view;
    bool analysisOpen;
    bool lean;
    int initial;
    QList<int> ids;
};

// Report 20 is the value stream report of the labels: it appears only in the first case, where an
// analysis is open and lean is enabled. In the last case the initial report 9 does not belong to
// view 4, yet it is listed, and it stands before 13 because catalogue order is kept.
const SViewCase kViewCases[] = {
    {"all_with_analysis_and_lean",
        0,
        true,
        true,
        -1,
        {0, 1, 8, 21, 2, 20, 23, 24, 25, 22, 7, 9, 19, 11, 13, 14, 15, 16, 17, 18}},
    {"value_stream_needs_lean",
        0,
        true,
        false,
        -1,
        {0, 1, 8, 21, 2, 23, 24, 25, 22, 7, 9, 19, 11, 13, 14, 15, 16, 17, 18}},
    {"value_stream_needs_analysis", 2, false, true, -1, {0, 1, 8, 21, 2, 23, 24, 25, 22}},
    {"favorites", 1, true, false, -1, {21, 7, 14}},
    {"summary", 3, true, false, -1, {7, 9, 19, 11}},
    {"list", 4, false, false, -1, {13, 14, 15, 16, 17, 18}},
    {"initial_report_outside_view", 4, true, false, 9, {9, 13, 14, 15, 16, 17, 18}},
};

} // namespace

TEST_F(ReportListTest, ViewsListTheirReportsInCatalogueOrder)
{
    SetFavorites({21, 7, 14});
    for (const SViewCase &c : kViewCases) {
        SCOPED_TRACE(c.label);
        SReportListInputs inputs;
        inputs.view = c.view;
        inputs.analysisOpen = c.analysisOpen;
        inputs.leanEnabled = c.lean;
        inputs.initialReportId = c.initial;
        EXPECT_EQ(ListedReports(GetReportCatalog(), inputs), c.ids);
    }
}

TEST_F(ReportListTest, ViewLabelCountsListedReportsOutsideTheAllView)
{
    // View 0 shows the plain label; the other view tested puts the listed and the total count into
    // it.
    EXPECT_EQ(ViewLabel(0, 20, 20), u"Vie&w:"_s);
    EXPECT_EQ(ViewLabel(3, 4, 20), u"Vie&w (4 of 20 reports visible):"_s);
}

TEST_F(ReportListTest, WithoutAnalysisOnlyListReportsAreAvailableAndTheFirstIsSelected)
{
    SReportListInputs inputs;
    const QList<int> ids = ListedReports(GetReportCatalog(), inputs);
    EXPECT_EQ(FirstSelectableRow(ids, true), 0);
    // With no analysis open, the rows before the first available report are skipped. The result is
    // a row in ids, not a report id, so it is looked up before the comparison with 13.
    const int row = FirstSelectableRow(ids, false);
    ASSERT_GE(row, 0);
    EXPECT_EQ(ids[row], 13) << "the first List report";
    for (int id : ids) {
        unsigned category = 0;
        GetReportCatalog().GetCategory(id, category);
        // Categories 3 and 4 are the ones that stay available without an open analysis.
        EXPECT_EQ(IsReportAvailable(id, false), category == 3 || category == 4) << id;
        EXPECT_TRUE(IsReportAvailable(id, true)) << id;
    }
    // Neither 0 nor 7 can be used without an analysis, so there is no row to select and the result
    // is -1.
    EXPECT_EQ(FirstSelectableRow({0, 7}, false), -1);
}

TEST_F(ReportListTest, SortKeysKeepEarlierKeysAsTieBreakers)
{
    const CReportCatalog &catalog = GetReportCatalog();
    QList<int> ids = {0, 7, 13, 9, 14};
    CReportSortKeys keys;
    // A column that has not been sorted yet starts ascending.
    EXPECT_TRUE(keys.NextDirection(COLUMN_NAME));
    keys.Sort(ids, catalog, COLUMN_NAME, true);
    EXPECT_FALSE(keys.NextDirection(COLUMN_NAME)) << "a second click sorts descending";
    keys.Sort(ids, catalog, COLUMN_TYPE, true);
    // The newest key stands last and weighs most: 1 is the name, 2 the type. The reports are
    // therefore grouped by type, and the older name key decides within a type.
    EXPECT_EQ(keys.GetKeys(), (QList<unsigned>{1, 2}));
    // By type name (Analysis, List, Summary), then by name within each type.
    QStringList byType;
    // The expected names are taken from the catalogue and sorted here, so the test does not depend
    // on their wording. Only the order of the three groups is fixed.
    for (const QList<int> &group : {QList<int>{0}, QList<int>{13, 14}, QList<int>{7, 9}}) {
        QStringList names = Names(group);
        names.sort(Qt::CaseInsensitive);
        byType << names;
    }
    EXPECT_EQ(Names(ids), byType);

    keys.Sort(ids, catalog, COLUMN_TYPE, false);
    // A descending key is the column's key times ten, so type goes from 2 to 20. It takes the
    // place of the old 2 instead of being added as a third key.
    EXPECT_EQ(keys.GetKeys(), (QList<unsigned>{1, 20})) << "a column's key is replaced in place";
    keys.Sort(ids, catalog, COLUMN_NAME, true);
    EXPECT_EQ(keys.GetKeys(), (QList<unsigned>{1})) << "name leaves only its own key";
}

TEST_F(ReportListTest, FavoritesSortFirstAscendingAndKeysRoundTripThroughSettings)
{
    SetFavorites({13});
    const CReportCatalog &catalog = GetReportCatalog();
    QList<int> ids = {0, 7, 13};
    CReportSortKeys keys;
    keys.Sort(ids, catalog, COLUMN_FAVORITE, true);
    // Ascending puts the favourite 13 first, while 0 and 7 keep their order.
    EXPECT_EQ(ids, (QList<int>{13, 0, 7}));
    keys.Sort(ids, catalog, COLUMN_FAVORITE, false);
    EXPECT_EQ(ids, (QList<int>{0, 7, 13}));
    keys.Save();
    // Favourite descending is stored as 30 under sub-index 1. Sub-index 2 reads 0 because there is
    // no second key.
    EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_SORT_KEY, 1), 30);
    EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_SORT_KEY, 2), 0);

    QList<int> reloaded = {13, 0, 7};
    CReportSortKeys loaded;
    // Load does more than restore the keys: it also sorts the list passed in, turning {13, 0, 7}
    // into {0, 7, 13}.
    loaded.Load(reloaded, catalog);
    EXPECT_EQ(loaded.GetKeys(), (QList<unsigned>{30}));
    EXPECT_EQ(reloaded, (QList<int>{0, 7, 13}));
}

// One row of arguments for DecideFollowUp. An expected value of {} is a default SFollowUp, which
// means that nothing follows.
struct SFollowUpCase
{
    const char *label;
    unsigned category;
    bool process;
    bool inCatalog;
    int setting;
    int copies;
    SFollowUp expected;
};

// The single setting turns 3 copies into 1, whereas multiple and ask carry the number of copies
// on. Ask on multiple prints without a question for one copy and asks for three. In the last three
// cases the setting would print, but a product analysis, a list report or a missing details report
// rules it out.
const SFollowUpCase kFollowUpCases[] = {
    {"never", 0, true, true, DETAILS_NEVER, 2, {}},
    {"single", 0, true, true, DETAILS_SINGLE, 3, {FollowUpAction::Print, 1}},
    {"multiple", 2, true, true, DETAILS_MULTIPLE, 3, {FollowUpAction::Print, 3}},
    {"ask", 0, true, true, DETAILS_ASK, 2, {FollowUpAction::Ask, 2}},
    {"ask_on_multiple_one_copy_prints", 0, true, true, DETAILS_ASK_ON_MULTIPLE, 1, {FollowUpAction::Print, 1}},
    {"ask_on_multiple_three_copies_asks", 0, true, true, DETAILS_ASK_ON_MULTIPLE, 3, {FollowUpAction::Ask, 3}},
    {"product_analysis_never", 0, false, true, DETAILS_SINGLE, 1, {}},
    {"list_report_never", 3, true, true, DETAILS_SINGLE, 1, {}},
    {"details_report_missing", 0, true, false, DETAILS_SINGLE, 1, {}},
};

TEST(ReportFollowUp, DetailsReportSettingDecides)
{
    for (const SFollowUpCase &c : kFollowUpCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecideFollowUp(c.category, c.process, c.inCatalog, c.setting, c.copies), c.expected);
    }
}

// "CoverReport" offers the cover page on Ask, and on Ask On Multiple only after several copies; on
// Always Single Copy the details report after it prints one copy.
TEST(ReportFollowUp, CoverReportSettingDecidesTheOfferAndTheDetailsCopies)
{
    const struct
    {
        const char *label;
        bool cover;
        int setting, copies;
        bool offered;
    } offers[] = {
        {"ask", true, DETAILS_ASK, 1, true},
        {"ask_on_multiple_one_copy", true, DETAILS_ASK_ON_MULTIPLE, 1, false},
        {"ask_on_multiple_two_copies", true, DETAILS_ASK_ON_MULTIPLE, 2, true},
        {"single", true, DETAILS_SINGLE, 2, false},
        {"never", true, DETAILS_NEVER, 2, false},
        {"no_cover_attachment", false, DETAILS_ASK, 2, false},
    };
    for (const auto &c : offers) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(OffersCoverPage(c.cover, c.setting, c.copies), c.offered);
    }
    const SFollowUp three{FollowUpAction::Print, 3};
    // Three copies drop to one only when the second argument is true and the setting is single;
    // changing either leaves the follow-up as it was.
    EXPECT_EQ(AfterCoverPage(three, true, DETAILS_SINGLE), (SFollowUp{FollowUpAction::Print, 1}));
    EXPECT_EQ(AfterCoverPage(three, false, DETAILS_SINGLE), three);
    EXPECT_EQ(AfterCoverPage(three, true, DETAILS_ASK), three);
    // An empty follow-up stays empty; the single copy rule must not turn it into a print.
    EXPECT_EQ(AfterCoverPage({}, true, DETAILS_SINGLE), SFollowUp{});
}

TEST(PageSetupRules, TurningThePageSwapsTheMargins)
{
    // The first argument is the use-report-default choice. It is false here, so the page opens in
    // orientation 1, the third argument, and not in the report's orientation 2.
    SPageSetupState state = StartPageSetup(false, 2, 1, {1000, 750, 1000, 500});
    EXPECT_EQ(state.orientation, 1);
    ChooseOrientation(state, 1);
    EXPECT_EQ(state.margins, (std::array<int, 4>{1000, 750, 1000, 500})) << "the same orientation keeps them";
    ChooseOrientation(state, 2);
    // Turning swaps the first margin with the second and the third with the fourth: {1000, 750,
    // 1000, 500} becomes {750, 1000, 500, 1000}. A second turn swaps them back, so no value is
    // lost.
    EXPECT_EQ(state.margins, (std::array<int, 4>{750, 1000, 500, 1000}));
    ChooseOrientation(state, 1);
    EXPECT_EQ(state.margins, (std::array<int, 4>{1000, 750, 1000, 500}));
}

TEST(PageSetupRules, UseReportDefaultTurnsToTheReportsOrientationAndLocksIt)
{
    SPageSetupState state = StartPageSetup(false, 2, 1, {1000, 750, 1000, 500});
    EXPECT_TRUE(OrientationChoosable(state));
    // Switching the default on goes from orientation 1 to 2 and swaps the margins just as a turn
    // by hand does.
    SetUseReportDefault(state, true);
    EXPECT_EQ(state.orientation, 2);
    EXPECT_EQ(state.margins, (std::array<int, 4>{750, 1000, 500, 1000}));
    EXPECT_FALSE(OrientationChoosable(state));
    SetUseReportDefault(state, false);
    EXPECT_EQ(state.orientation, 2) << "clearing it leaves the page as it is";
    EXPECT_TRUE(OrientationChoosable(state));

    const SPageSetupState opened = StartPageSetup(true, 2, 1, {1, 2, 3, 4});
    EXPECT_EQ(opened.orientation, 2) << "opens in the report's orientation";
    // Opening directly in the report's orientation is not a turn, so the margins stay as passed
    // in.
    EXPECT_EQ(opened.margins, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(SaveDate, BirthTimeWhereTheFileSystemKeepsOneElseModification)
{
    // An empty path and a path without a file both give the source None, not an error.
    EXPECT_EQ(GetSaveDate(QString()).source, SaveDateSource::None);
    QTemporaryDir dir;
    EXPECT_EQ(GetSaveDate(dir.filePath(u"missing.qlx"_s)).source, SaveDateSource::None);
    const QString path = dir.filePath(u"press.qlx"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const QDateTime old(QDate(2020, 3, 4), QTime(10, 0));
    // setFileTime needs an open file. The content was written and closed beforehand, so that no
    // later write replaces the back-dated modification time.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    file.close();
    const QFileInfo info(path);
    const SSaveDate saved = GetSaveDate(path);
    // Whether a birth time exists depends on the platform and file system, so the test asks
    // QFileInfo and then checks the matching branch.
    if (info.birthTime().isValid()) {
        EXPECT_EQ(saved.source, SaveDateSource::Birth);
        EXPECT_EQ(saved.when, info.birthTime());
        EXPECT_NE(saved.when.date(), old.date()) << "the creation, not the back-dated write";
    } else {
        EXPECT_EQ(saved.source, SaveDateSource::Modified);
        // Only the day is compared, which leaves room for file systems that store times coarsely.
        EXPECT_EQ(saved.when.date(), old.date());
    }
}

TEST(SaveDate, TooltipSaysWhichDateTheCodeShows)
{
    CScopedSettingsStore settings;
    EXPECT_EQ(SaveDateToolTip(SaveDateSource::None), u"Insert Last Saved Date"_s);
    EXPECT_TRUE(SaveDateToolTip(SaveDateSource::Birth).contains(u"created"_s));
    EXPECT_TRUE(SaveDateToolTip(SaveDateSource::Modified).contains(u"last modified"_s));
}

TEST(ReportJobKey, BuildsTheFourPartsTheCacheMatchesOn)
{
    CReportTestAnalysis analysis(true);
    // The name contains a date code itself. Once the name has been put into the header, that code
    // must be filled as well, while m_name keeps the text unchanged.
    analysis.root->SetName(u"Press &[Date]"_s);
    CReportHeaderFooter texts;
    texts.sections[CReportHeaderFooter::HEADER_LEFT] = u"&[ReportType] / &[ReportName]"_s;
    CReportFilterModel filters;
    CScopedMemoryChecklist checklist;
    filters.Fill(analysis.root.get(), &analysis.model, checklist.Get(), false);
    // Choice 3 of this row selects a single status, which the key holds as the zero-based index 1.
    filters.Row(0x0002)->choice = 3; // the second status alone

    SReportJobInputs inputs;
    inputs.reportId = 0;
    inputs.analysis = analysis.root.get();
    inputs.documentChecksum = 17;
    inputs.headerFooter = &texts;
    inputs.filters = &filters;
    inputs.useReportDefault = true;
    // This differs from the report's own orientation 2, so the two m_orientation checks show which
    // source was used.
    inputs.printerOrientation = 1;
    // A fixed time keeps the date in the header independent of the day the test runs.
    inputs.now = QDateTime(QDate(2024, 5, 6), QTime(7, 8));
    const SReportJobKey key = BuildJobKey(inputs);
    QString name;
    GetReportCatalog().GetName(0, name);
    EXPECT_TRUE(key.settings->m_headerLeft.startsWith(name + u" / Press "_s));
    EXPECT_FALSE(key.settings->m_headerLeft.contains(u"&["_s)) << "the name's date code is filled by the date step";
    EXPECT_EQ(key.settings->m_name, u"Press &[Date]"_s);
    EXPECT_EQ(key.settings->m_analysisType, 3);
    EXPECT_EQ(key.options->m_orientation, 2) << "the report's own orientation";
    EXPECT_EQ(key.filter->m_flags, CReportFilter::STATUSES);
    EXPECT_EQ(key.filter->m_statuses, (QList<unsigned>{1}));

    inputs.useReportDefault = false;
    EXPECT_EQ(BuildJobKey(inputs).options->m_orientation, 1) << "the printer's orientation";
    // The copy is taken after the change above, so the two inputs differ only in the checksum, 18
    // against 17.
    SReportJobInputs changed = inputs;
    changed.documentChecksum = 18;
    EXPECT_NE(BuildJobKey(changed).dataStamp, BuildJobKey(inputs).dataStamp)
        << "an analysis report follows the content";
    // Both inputs move to list report 14 and keep their different checksums, yet the stamps must
    // match, so a cached list report stays usable after the analysis has been edited.
    changed.reportId = inputs.reportId = 14;
    EXPECT_EQ(BuildJobKey(changed).dataStamp, BuildJobKey(inputs).dataStamp) << "a list report does not";
}

// A name typed with the extension of a format is written in that format, whatever type is selected;
// any other name is written in the selected type, with its extension.
TEST(ReportExportChoice, TypedExtensionOfAFormatDecides)
{
    // Positions in the list of export filters, as a file dialog would pass the selected type.
    constexpr qsizetype PDF = 0, HTML = 1, TEXT = 3, CSV = 4;
    struct SCase
    {
        QString typed;
        qsizetype filter;
        ReportExportFormat format;
        QString path;
    };
    // A known extension is matched without regard to case, and the path stays as typed. In "Review
    // 1.5" the ending "5" is not a format, so ".pdf" is appended. A trailing dot is reused, giving
    // "ends with dot.txt" with one dot. A filter of -1, with no type selected, falls back to PDF.
    const SCase cases[] = {
        {u"/out/typed-name.csv"_s, PDF, ReportExportFormat::Csv, u"/out/typed-name.csv"_s},
        {u"/out/Report.PDF"_s, CSV, ReportExportFormat::Pdf, u"/out/Report.PDF"_s},
        {u"/out/page.htm"_s, TEXT, ReportExportFormat::Html, u"/out/page.htm"_s},
        {u"/out/notes.txt"_s, HTML, ReportExportFormat::Text, u"/out/notes.txt"_s},
        {u"/out/book.odt"_s, PDF, ReportExportFormat::Odt, u"/out/book.odt"_s},
        {u"/out/plain"_s, CSV, ReportExportFormat::Csv, u"/out/plain.csv"_s},
        {u"/out/Review 1.5"_s, PDF, ReportExportFormat::Pdf, u"/out/Review 1.5.pdf"_s},
        {u"/out/ends with dot."_s, TEXT, ReportExportFormat::Text, u"/out/ends with dot.txt"_s},
        {u"/out/unknown"_s, -1, ReportExportFormat::Pdf, u"/out/unknown.pdf"_s},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const SReportExportChoice choice = ReportExportChoiceFor(c.typed, c.filter);
        EXPECT_EQ(choice.format, c.format);
        EXPECT_EQ(choice.path, c.path);
    }
    // Ties the constant 4 to the real filter list; if the list were reordered, the cases above
    // would select other types.
    EXPECT_EQ(ReportExportFilters().value(CSV), u"Comma-separated values (*.csv)"_s);
}
