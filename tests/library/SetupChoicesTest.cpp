/*
 * Checks the proposals made at setup: which checklists the chosen industries recommend, which
 * default they suggest, and how the accepted defaults reach the settings. The first tests work on
 * plain lists and industries built in memory. The later ones use a library folder, because a
 * default is stored only when its file is there, and the setting then holds the file name with its
 * extension.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "core/settings/SettingsStore.h"
#include "library/Industry.h"
#include "library/LibraryPaths.h"
#include "library/SetupChoices.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;

CIndustry Row(const QString &name, const QStringList &checklists, const QString &defaultChecklist = {})
{
    // The last argument is what makes an industry recommend everything, so it stays false here and
    // the list of checklists decides.
    CIndustry row(name, defaultChecklist, QString(), false);
    row.m_recommendedChecklists = checklists;
    return row;
}

const QStringList kRows = {u"Alpha"_s, u"Beta"_s, u"Gamma"_s};

} // namespace

TEST(SetupChoices, MarksTheRowsTheIndustriesRecommend)
{
    const CIndustry all(u"All Industries"_s, {}, {}, true);
    const CIndustry some = Row(u"Some"_s, {u"beta"_s, u"Missing"_s});
    const CIndustry star = Row(u"Star"_s, {u"*"_s});
    const CIndustry none = Row(u"None"_s, {u"Missing"_s});
    // The marks run parallel to kRows: beta matches Beta at index 1 and gives {false, true,
    // false}. The industries are held by pointer, so they must outlive the cases.
    struct SCase
    {
        const char *label;
        std::vector<const CIndustry *> industries;
        std::vector<bool> marks;
    };
    const SCase cases[] = {
        {"all industries checks every row", {&all}, {true, true, true}},
        {"a name matches ignoring case, a missing name proposes nothing", {&some}, {false, true, false}},
        {"star checks every row", {&star}, {true, true, true}},
        {"nothing recommended", {&none}, {false, false, false}},
        {"no industry", {}, {false, false, false}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MarkRecommended(c.industries, kRows, SetupListKind::Checklists), c.marks);
    }
}

TEST(SetupChoices, ProposesTheFirstIndustryDefaultThatWasChosen)
{
    // Delta is not among kRows, so the first industry is passed over. The second one's gamma
    // matches Gamma and is returned in the industry's own spelling.
    const CIndustry first = Row(u"First"_s, {}, u"Delta"_s);
    const CIndustry second = Row(u"Second"_s, {}, u"gamma"_s);
    EXPECT_EQ(ProposeSetupDefault({&first, &second}, kRows, SetupListKind::Checklists), u"gamma"_s);
    EXPECT_EQ(ProposeSetupDefault({&first}, kRows, SetupListKind::Checklists), QString());

    // The drop-down list then selects by prefix, or its first entry.
    EXPECT_EQ(FindSetupDefaultEntry(kRows, u"gamma"_s), 2);
    // A name without a match and an empty name both fall back to entry 0; an empty list has no
    // such entry and gives -1.
    EXPECT_EQ(FindSetupDefaultEntry(kRows, u"Delta"_s), 0);
    EXPECT_EQ(FindSetupDefaultEntry(kRows, QString()), 0);
    EXPECT_EQ(FindSetupDefaultEntry({}, u"Alpha"_s), -1);
}

TEST(SetupChoices, ComparesIndustriesIgnoringCaseInOrder)
{
    EXPECT_TRUE(SameIndustryNames({u"Food"_s, u"Other"_s}, {u"food"_s, u"OTHER"_s}));
    EXPECT_FALSE(SameIndustryNames({u"Food"_s, u"Other"_s}, {u"Other"_s, u"Food"_s}));
    EXPECT_FALSE(SameIndustryNames({u"Food"_s}, {}));
    // A comparison by character code would put beta last, after Gamma, because capitals sort
    // before small letters.
    QStringList names = {u"beta"_s, u"Alpha"_s, u"Gamma"_s};
    SortSetupNames(names);
    EXPECT_EQ(names, QStringList({u"Alpha"_s, u"beta"_s, u"Gamma"_s}));
}

class SetupDefaultsTest : public LibraryTest
{
};

TEST_F(SetupDefaultsTest, WritesDefaultsThatTheLibraryHolds)
{
    WriteFile(u"Packaging.qvd"_s, "[General]\r\n");
    WriteFile(u"Two Factor.rmd"_s, "[General]\r\n");
    CSetupChoices choices;
    choices.defaultChecklist = u"Packaging"_s;
    choices.defaultRiskSystem = u"Two Factor"_s;
    EXPECT_TRUE(StoreSetupDefaults(choices, Library()));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Packaging.qvd"_s);
    EXPECT_EQ(m_settings.Store().GetText(SETTING_DEFAULT_RISK_MODEL), u"Two Factor.rmd"_s);
}

TEST_F(SetupDefaultsTest, NeverWritesAnEmptyOrMissingDefault)
{
    // Values that are already stored make an unwanted write visible, even one that would clear the
    // setting.
    const QString keptChecklist = u"Kept.qvd"_s, keptSystem = u"Kept.rmd"_s;
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &keptChecklist);
    m_settings.Store().SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &keptSystem);
    CSetupChoices empty;
    QStringList missing;
    EXPECT_FALSE(StoreSetupDefaults(empty, Library(), &missing));
    CSetupChoices notCopied;
    notCopied.defaultChecklist = u"Packaging"_s;
    notCopied.defaultRiskSystem = u"Two Factor"_s;
    EXPECT_FALSE(StoreSetupDefaults(notCopied, Library(), &missing));
    // The missing files are reported with the extension that was added to the chosen names.
    EXPECT_EQ(missing, QStringList({u"Packaging.qvd"_s, u"Two Factor.rmd"_s}));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), keptChecklist);
    EXPECT_EQ(m_settings.Store().GetText(SETTING_DEFAULT_RISK_MODEL), keptSystem);
}
