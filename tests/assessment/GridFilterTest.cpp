/*
 * Tests the filter below the page: criteria that hide grid rows, gathered values that decide which
 * criteria survive a refill, and the menu that turns command ids into criteria. The fixture builds
 * a small analysis with five known rows, so expected results can be written as sets of row
 * numbers. Criteria are plain objects owned by each test; the filter changes the grid only when
 * they are passed to Apply. After a refill the order is fill, gather, prune. The menu tests need
 * no grid, as they build their menus from lists of values.
 */
#include "AssessGridFixture.h"

#include <functional>
#include <set>

#include "assessment/GridFilter.h"
#include "assessment/GridFilterMenu.h"
#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "reports/ReportContext.h"

using namespace Qt::Literals::StringLiterals;
namespace K = GridFilterKind;

namespace {

// Five rows: two hazards of Operator's Load (alternative method), a childless task of "operator", a
// hazard of a user without a name, and a user without tasks (its task shows the missing-item text).
class GridFilterRows : public AssessGridFixture
{
protected:
    void SetUp() override
    {
        CQVInfo *operatorUser = analysis.User(*analysis.root, u"Operator"_s);
        CQVInfo *load = analysis.Task(*operatorUser, u"Load"_s);
        // Gives rows 1 and 2 the text "Yes" in the Alternative Method column; the tasks left as
        // they are read "No".
        static_cast<CTaskInfo *>(load)->SetSelected(1);
        crushing = analysis.Hazard(*load, u"Mechanical"_s, u"Crushing"_s);
        crushing->m_personResponsible = u"Ann"_s;
        crushing->m_status = CHazardInfo::STATUS_COMPLETE;
        // Only this hazard gets initial levels, so rows 2 to 5 all count as having an unspecified
        // initial risk level.
        crushing->m_initialLevels = {1, 1, -1};
        crushing->m_assignedCSAId = 1001;
        shock = analysis.Hazard(*load, u"Electrical"_s, u"Shock"_s);
        // The lower-case name differs from the first user's only in case, which shows that user
        // names are compared exactly. With no hazard under the task, row 3 has a task but no
        // hazard.
        analysis.Task(*analysis.User(*analysis.root, u"operator"_s), u"Clean"_s);
        CQVInfo *nameless = analysis.User(*analysis.root, QString());
        burn = analysis.Hazard(*analysis.Task(*nameless, u"Wash"_s), u"Thermal"_s, u"Burn"_s);
        burn->m_photos.SetId(7);
        analysis.User(*analysis.root, u"Visitor"_s);
        Show();
        // The filter is given the guide as well as the grid, because it colours the headers of
        // filtered columns in both.
        filter = std::make_unique<CGridFilter>(*assess, grid, &guide);
    }

    std::set<int> VisibleRows() const
    {
        std::set<int> rows;
        // Starts at 1 because row 0 is the header.
        for (int row = 1; row <= grid.GetRowCount(); ++row) {
            if (!grid.IsRowHidden(row))
                rows.insert(row);
        }
        return rows;
    }

    // Kept so that tests can read or rename the records behind rows 1, 2 and 4; the analysis tree
    // holds the hazards themselves.
    CHazardInfo *crushing = nullptr;
    CHazardInfo *shock = nullptr;
    CHazardInfo *burn = nullptr;
    std::unique_ptr<CGridFilter> filter;
};

} // namespace

TEST_F(GridFilterRows, ShowsExactlyTheRowsEveryKindMatches)
{
    ASSERT_EQ(grid.GetRowCount(), 5);
    // Pins down the placeholder in row 5, on which the two task cases below for empty and missing
    // text depend.
    ASSERT_EQ(Cell(5, AssessColumn::TASK), u"<None>"_s);
    // Computed from the model instead of written as a number, so the case below holds for whatever
    // level the model yields.
    const int crushingLevel = ComputeRisk(model.get(), 1, crushing->m_initialLevels).level;
    ASSERT_GE(crushingLevel, 0);
    struct SCase
    {
        const char *name;
        std::function<void(CGridFilterCriteria &)> set;
        std::set<int> visible;
    };
    // Numeric kinds use 0 for "unspecified", so a level index or status code is stored plus one:
    // the complete status, code 0, becomes 1. For person, status, level and control system, rows
    // without a hazard count as unspecified too, which is why rows 3 and 5 appear there.
    // Unspecified user and task instead mean an empty name, so row 5, whose task reads "<None>",
    // does not match the empty task.
    const SCase cases[] = {
        {"user, case matters", [](auto &c) { c.SetText(K::USER, u"Operator"_s); }, {1, 2}},
        {"unspecified user is the empty name", [](auto &c) { c.SetText(K::USER, QString()); }, {4}},
        {"task", [](auto &c) { c.SetText(K::TASK, u"Clean"_s); }, {3}},
        {"unspecified task is not the missing-item text", [](auto &c) { c.SetText(K::TASK, QString()); }, {}},
        {"the missing-item text as a value", [](auto &c) { c.SetText(K::TASK, u"<None>"_s); }, {5}},
        {"alternative method", [](auto &c) { c.SetText(K::ALT_METHOD, u"No"_s); }, {3, 4}},
        {"category", [](auto &c) { c.SetText(K::CATEGORY, u"Mechanical"_s); }, {1}},
        {"hazard with its category", [](auto &c) { c.SetHazard(u"Electrical"_s, u"Shock"_s); }, {2}},
        {"hazard of another category", [](auto &c) { c.SetHazard(u"Mechanical"_s, u"Shock"_s); }, {}},
        {"unspecified hazard", [](auto &c) { c.SetHazard(QString(), QString()); }, {3, 5}},
        {"person", [](auto &c) { c.SetText(K::PERSON, u"Ann"_s); }, {1}},
        {"unspecified person", [](auto &c) { c.SetText(K::PERSON, QString()); }, {2, 3, 4, 5}},
        {"status", [](auto &c) { c.SetValue(K::STATUS, 1); }, {1}},
        {"unspecified status", [](auto &c) { c.SetValue(K::STATUS, 0); }, {2, 3, 4, 5}},
        {"initial risk level", [&](auto &c) { c.SetValue(K::INITIAL_LEVEL, crushingLevel + 1); }, {1}},
        {"unspecified initial risk level", [](auto &c) { c.SetValue(K::INITIAL_LEVEL, 0); }, {2, 3, 4, 5}},
        {"final risk level of nothing assessed", [](auto &c) { c.SetValue(K::FINAL_LEVEL, 0); }, {1, 2, 3, 4, 5}},
        {"control system", [](auto &c) { c.SetValue(K::CONTROL_SYSTEM, 1001); }, {1}},
        {"no control system", [](auto &c) { c.SetValue(K::CONTROL_SYSTEM, 0); }, {2, 3, 4, 5}},
        {"photo set", [](auto &c) { c.SetValue(K::PHOTO_SET, 7); }, {4}},
        {"two kinds together",
            [](auto &c) {
                // Kinds combine with "and": the user leaves rows 1 and 2, the unspecified person
                // rows 2 to 5, and only row 2 is in both.
                c.SetText(K::USER, u"Operator"_s);
                c.SetText(K::PERSON, QString());
            },
            {2}},
        {"a cleared kind no longer counts",
            [](auto &c) {
                // Visitor alone would leave only row 5; once the kind is cleared its old text must
                // have no effect.
                c.SetText(K::USER, u"Visitor"_s);
                c.Clear(K::USER);
            },
            {1, 2, 3, 4, 5}},
    };
    for (const SCase &test : cases) {
        SCOPED_TRACE(test.name);
        // Criteria start empty for each case while the filter and grid are reused, so Apply must
        // also show rows that the previous case had hidden.
        CGridFilterCriteria criteria;
        test.set(criteria);
        filter->Apply(criteria);
        EXPECT_EQ(VisibleRows(), test.visible);
    }
}

TEST_F(GridFilterRows, ColoursTheHeadersOfFilteredColumnsOnly)
{
    // Swaps the outer colour bytes of the setting to get a GridColor, so 0x0000FF becomes
    // 0xFF0000.
    const GridColor filtered = ((settings.filteredColor & 0xFF) << 16) | (settings.filteredColor & 0xFF00)
        | ((settings.filteredColor >> 16) & 0xFF);
    CGridFilterCriteria criteria;
    criteria.SetText(K::USER, u"Operator"_s);
    filter->Apply(criteria);
    EXPECT_EQ(grid.GetComposedStyle(0, Col(AssessColumn::USER)).interior, filtered);
    // The coloured header cell is in row 1 of the guide but in row 0 of the grid.
    EXPECT_EQ(guide.GetComposedStyle(1, Col(AssessColumn::USER)).interior, filtered);
    EXPECT_NE(grid.GetComposedStyle(0, Col(AssessColumn::TASK)).interior, filtered);

    criteria.Clear();
    filter->Apply(criteria);
    EXPECT_NE(grid.GetComposedStyle(0, Col(AssessColumn::USER)).interior, filtered);
    EXPECT_NE(guide.GetComposedStyle(1, Col(AssessColumn::USER)).interior, filtered);
}

TEST_F(GridFilterRows, ARefillKeepsCriteriaWhoseValuesAreStillShown)
{
    filter->GatherValues();
    CGridFilterCriteria criteria;
    // No single row meets all five criteria: "Clean" is in row 3, the others point to row 1. Each
    // must therefore be judged by its own value, not by whether the whole set still matches a row.
    criteria.SetText(K::PERSON, u"Ann"_s);
    criteria.SetText(K::ALT_METHOD, u"Yes"_s);
    criteria.SetText(K::USER, u"Operator"_s);
    criteria.SetHazard(u"Mechanical"_s, u"Crushing"_s);
    criteria.SetText(K::TASK, u"Clean"_s);

    // The task is renamed and refilled: its criterion goes, the others stay.
    static_cast<CQVInfo *>(analysis.root->GetChildren().GetAt(1)->GetChildren().GetAt(0))->SetName(u"Rinse"_s);
    assess->FillRows();
    // Gathering has to come between the refill and the pruning. With the values gathered at the
    // start, "Clean" would still be listed and its criterion would wrongly stay.
    filter->GatherValues();
    filter->Prune(criteria);
    // Kinds are bit flags, so one comparison shows both that the task is gone and that the other
    // four remain.
    EXPECT_EQ(criteria.GetFlags(), K::PERSON | K::ALT_METHOD | K::USER | K::HAZARD);

    // The hazard renamed: its category still is there, the hazard kind goes.
    crushing->SetName(u"Pinching"_s);
    criteria.SetText(K::CATEGORY, u"Mechanical"_s);
    assess->FillRows();
    filter->GatherValues();
    filter->Prune(criteria);
    EXPECT_TRUE(criteria.Has(K::CATEGORY));
    EXPECT_FALSE(criteria.Has(K::HAZARD));
}

TEST_F(GridFilterRows, SelectsTheNearestVisibleRowTheLowerOfTwo)
{
    CGridFilterCriteria criteria;
    criteria.SetText(K::ALT_METHOD, u"Yes"_s);
    filter->Apply(criteria); // rows 1 and 2
    // Rows 1 and 2 are both above row 4, and row 2 is the closer one.
    EXPECT_EQ(filter->SelectNearestVisibleRow(4, true, false, 1), 2);
    // The call does not just return the row; it also makes it current.
    EXPECT_EQ(assess->GetCurrentCell().row, 2);

    criteria.Clear();
    criteria.SetText(K::USER, QString());
    filter->Apply(criteria); // row 4
    EXPECT_EQ(filter->FindFirstVisibleHazardRow(), 4);
    // Row 4, the only one left by the empty user name, reads "No" in this column, so adding "Yes"
    // hides every row.
    criteria.SetText(K::ALT_METHOD, u"Yes"_s);
    filter->Apply(criteria); // nothing
    // With no row visible the result is 0, which is no data row, while the search for a hazard row
    // falls back to row 1.
    EXPECT_EQ(filter->SelectNearestVisibleRow(3, true, false, 1), 0);
    EXPECT_EQ(filter->FindFirstVisibleHazardRow(), 1);

    criteria.Clear();
    criteria.SetText(K::TASK, u"<None>"_s);
    filter->Apply(criteria); // row 5 only; from row 4 it is the lower neighbour
    EXPECT_EQ(filter->SelectNearestVisibleRow(4, false, false, 1), 5);
    criteria.SetText(K::TASK, u"Clean"_s);
    filter->Apply(criteria); // row 3 only
    // Row 3 has no hazard. When no visible row has one, a visible row without a hazard is
    // returned.
    EXPECT_EQ(filter->FindFirstVisibleHazardRow(), 3);
}

namespace {

// Every command of a menu with the title of the popup holding it.
void CollectCommands(const SFilterMenuItem &popup,
    std::vector<std::pair<const SFilterMenuItem *, QString>> &out,
    const QString &path = QString())
{
    for (const SFilterMenuItem &item : popup.items) {
        // The outermost title is passed down unchanged, so a hazard two levels deep is listed
        // under "&Hazard" and not under its category. Commands directly in the root get an empty
        // title. The pointers stored refer to the menu's own items, so the menu must outlive the
        // list.
        if (item.type == SFilterMenuItem::Type::Popup)
            CollectCommands(item, out, path.isEmpty() ? item.text : path);
        else if (item.type == SFilterMenuItem::Type::Command)
            out.emplace_back(&item, path);
    }
}

int CountNotes(const SFilterMenuItem &popup)
{
    int notes = 0;
    for (const SFilterMenuItem &item : popup.items)
        notes += item.type == SFilterMenuItem::Type::Note ? 1 : CountNotes(item);
    return notes;
}

} // namespace

// Each criterion kind has a fixed range of command ids. The lists here are longer than their
// ranges, and the test checks that they are cut off rather than run on into the ids of the next
// kind.
TEST(GridFilterMenu, ListsLongerThanTheirIdRangesNeverReachAnotherCriterion)
{
    SFilterValues values;
    // Category k holds just hazard k, so the pairing of the two can be checked from their numbers
    // later on.
    for (int k = 0; k < 1500; ++k) {
        values.users.append(u"User %1"_s.arg(k, 4, 10, QChar(u'0')));
        values.categories.push_back({u"Category %1"_s.arg(k, 4, 10, QChar(u'0')), {u"Hazard %1"_s.arg(k)}});
    }
    values.altMethods = {u"Yes"_s, u"No"_s};
    SFilterMenuInputs inputs;
    inputs.riskTitle = u"Risk Level"_s;
    // Values are the index plus one, so "Level 7" has the value 8.
    for (int k = 0; k < 150; ++k)
        inputs.levels.push_back({u"Level %1"_s.arg(k), k + 1});
    const CGridFilterCriteria none;
    const CGridFilterMenu menu(values, none, inputs);

    std::vector<std::pair<const SFilterMenuItem *, QString>> commands;
    CollectCommands(menu.Root(), commands);
    std::set<int> ids;
    int users = 0, levels = 0, hazards = 0;
    for (const auto &[item, popup] : commands) {
        SCOPED_TRACE(item->text.toStdString() + " in " + popup.toStdString());
        // insert reports false in second when an id is already in the set, which would mean two
        // entries share one command.
        EXPECT_TRUE(ids.insert(item->id).second) << "id used twice: " << item->id;
        // Starting from empty criteria for each command makes the flags show what this one id sets
        // and nothing else.
        CGridFilterCriteria criteria;
        ASSERT_TRUE(menu.Apply(item->id, criteria));
        if (item->text.startsWith(u"User "_s)) {
            ++users;
            EXPECT_TRUE(item->id >= 3000 && item->id < 4000);
            EXPECT_EQ(criteria.GetFlags(), K::USER);
            EXPECT_EQ(criteria.GetText(K::USER), item->text);
        } else if (item->text.startsWith(u"Level "_s)) {
            ++levels;
            // Both level popups list the same labels, so only the popup's title tells which kind
            // an entry belongs to.
            const bool initial = popup.startsWith(u"&Initial"_s);
            EXPECT_TRUE(item->id >= (initial ? 1000 : 1100) && item->id < (initial ? 1100 : 1200));
            EXPECT_EQ(criteria.GetFlags(), initial ? K::INITIAL_LEVEL : K::FINAL_LEVEL);
            EXPECT_EQ(
                u"Level %1"_s.arg(criteria.GetValue(initial ? K::INITIAL_LEVEL : K::FINAL_LEVEL) - 1), item->text);
        } else if (item->text.startsWith(u"Hazard "_s)) {
            ++hazards;
            EXPECT_TRUE(item->id >= 6000 && item->id < 7000);
            EXPECT_EQ(criteria.GetFlags(), K::HAZARD);
            // mid(9) skips "Category " and mid(7) skips "Hazard ". Comparing as numbers evens out
            // the zero padding: "0012" and "12" both give 12.
            EXPECT_EQ(criteria.GetText(K::CATEGORY).mid(9).toInt(), criteria.GetText(K::HAZARD).mid(7).toInt());
        }
    }
    // Of the 1500 users only the 1000 that fit ids 3000 to 3999 are listed. Of the 150 levels, 100
    // fit in each of the two popups, which gives 200.
    EXPECT_EQ(users, 1000);
    EXPECT_EQ(levels, 200);
    // Three ids per category (its "All", a separator, one hazard) in a range of 1000.
    EXPECT_EQ(hazards, 333);
    // Users, hazard categories and both level popups say there is more.
    EXPECT_EQ(CountNotes(menu.Root()), 4);
    // 333 categories of three ids take 6000 to 6998, so 6999 belongs to no entry. Apply must
    // refuse it and leave the criteria empty.
    CGridFilterCriteria criteria;
    EXPECT_FALSE(menu.Apply(7000 - 1, criteria));
    EXPECT_FALSE(criteria.HasAny());
}

TEST(GridFilterMenu, ChecksTheChosenCategoryAndItsAll)
{
    SFilterValues values;
    values.categories = {{u"Electrical"_s, {u"Shock"_s}}, {u"Mechanical"_s, {u"Crushing"_s, u"Cutting"_s}}};
    CGridFilterCriteria criteria;
    // Returns a copy of the popup, so the result stays valid even when the menu passed in is a
    // temporary, as it is further down.
    const auto hazardPopup = [&](const CGridFilterMenu &menu) {
        for (const SFilterMenuItem &item : menu.Root().items) {
            if (item.text == u"&Hazard"_s)
                return item;
        }
        return SFilterMenuItem();
    };
    {
        const CGridFilterMenu menu(values, criteria, {});
        // In the popup, index 2 is "Unspecified" and the categories start at index 4 in the order
        // given, so Mechanical is at 5.
        const SFilterMenuItem mechanical = hazardPopup(menu).items[5];
        ASSERT_EQ(mechanical.text, u"Mechanical"_s);
        // The first entry of a category is its "All", which sets the category alone and no hazard.
        ASSERT_TRUE(menu.Apply(mechanical.items[0].id, criteria));
    }
    EXPECT_EQ(criteria.GetFlags(), K::CATEGORY);
    // Check marks are tested on a menu built anew from the changed criteria, as when the user
    // opens it again.
    const CGridFilterMenu reopened(values, criteria, {});
    const SFilterMenuItem hazard = hazardPopup(reopened);
    EXPECT_FALSE(hazard.items[0].checked);
    EXPECT_FALSE(hazard.items[2].checked);
    EXPECT_FALSE(hazard.items[4].checked);
    // The category's popup is checked along with its "All", so the choice can be seen before the
    // popup is opened.
    EXPECT_TRUE(hazard.items[5].checked);
    EXPECT_TRUE(hazard.items[5].items[0].checked);

    ASSERT_TRUE(reopened.Apply(hazard.items[2].id, criteria)); // "Unspecified"
    const SFilterMenuItem unspecified = hazardPopup(CGridFilterMenu(values, criteria, {}));
    EXPECT_TRUE(unspecified.items[2].checked);
    EXPECT_FALSE(unspecified.items[0].checked);
    // Choosing "Unspecified" takes the place of the category chosen before; the two are never
    // checked together here.
    EXPECT_FALSE(unspecified.items[5].checked);
}

TEST_F(GridFilterRows, TheCurrentCellsValueBecomesItsColumnsCriterion)
{
    // A hazard without a control system: control system 0, and its row stays.
    CGridFilterCriteria criteria;
    filter->AddCellCriterion(criteria, 2, Col(AssessColumn::CONTROL_SYSTEM));
    EXPECT_EQ(criteria.GetFlags(), K::CONTROL_SYSTEM);
    EXPECT_EQ(criteria.GetValue(K::CONTROL_SYSTEM), 0);
    filter->Apply(criteria);
    EXPECT_FALSE(grid.IsRowHidden(2));

    // "No" in the Alternative Method column keeps exactly the rows reading "No".
    criteria.Clear();
    // Row 5 has no task and so does not read "No"; only rows 3 and 4 may remain.
    filter->AddCellCriterion(criteria, 3, Col(AssessColumn::ALT_METHOD));
    filter->Apply(criteria);
    EXPECT_EQ(VisibleRows(), (std::set<int>{3, 4}));

    // The hazard cell takes the row's category with it; the status its code plus one.
    criteria.Clear();
    filter->AddCellCriterion(criteria, 1, Col(AssessColumn::HAZARD));
    // Added to the same criteria, the status must leave the hazard criterion in place. Row 1 meets
    // both.
    filter->AddCellCriterion(criteria, 1, Col(AssessColumn::STATUS));
    EXPECT_EQ(criteria.GetText(K::CATEGORY), u"Mechanical"_s);
    EXPECT_EQ(criteria.GetText(K::HAZARD), u"Crushing"_s);
    EXPECT_EQ(criteria.GetValue(K::STATUS), 1);
    filter->Apply(criteria);
    EXPECT_EQ(VisibleRows(), (std::set<int>{1}));
}
