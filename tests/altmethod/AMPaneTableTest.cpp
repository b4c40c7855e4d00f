#include <gtest/gtest.h>

#include <set>

#include "altmethod/AMNodeTable.h"
#include "altmethod/AMPaneTable.h"
#include "altmethod/AMSpellTexts.h"
#include "altmethod/GuidanceText.h"
#include "base/Exceptions.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Where each statement and explanation of the panes belongs in the record, written from the panes'
// descriptions: node, control, the field it is bound to in record r, and the edit it empties.
struct SBinding
{
    int node;
    int control;
    const void *field;
    int controls = -1;
};

std::vector<SBinding> ExpectedBindings(CAltMethodInfo &r)
{
    return {
        {AM_NODE_CONTENT, 1969, &r.ContentDescription},
        {AM_NODE_FEASIBILITY, 1947, &r.Feasibility[0]},
        {AM_NODE_FEASIBILITY, 1948, &r.Feasibility[1]},
        {AM_NODE_FEASIBILITY, 1949, &r.Feasibility[2]},
        {AM_NODE_FEASIBILITY, 1969, &r.FeasibilityText[0]},
        {AM_NODE_FEASIBILITY, 1950, &r.Feasibility[3]},
        {AM_NODE_FEASIBILITY, 1953, &r.Feasibility[4]},
        {AM_NODE_FEASIBILITY, 1951, &r.Feasibility[5]},
        {AM_NODE_FEASIBILITY, 1970, &r.FeasibilityText[1]},
        {AM_NODE_FEASIBILITY, 1952, &r.Feasibility[6]},
        {AM_NODE_FEASIBILITY, 1954, &r.Feasibility[7]},
        {AM_NODE_FEASIBILITY, 1955, &r.Feasibility[8]},
        {AM_NODE_FEASIBILITY, 1972, &r.FeasibilityText[2]},
        {AM_NODE_JUSTIFICATION, 1949, &r.Justification[2]},
        {AM_NODE_JUSTIFICATION, 1950, &r.Justification[3]},
        {AM_NODE_JUSTIFICATION, 1953, &r.Justification[4]},
        {AM_NODE_JUSTIFICATION, 1961, &r.Justification[13]},
        {AM_NODE_JUSTIFICATION, 1969, &r.JustificationText[0]},
        {AM_NODE_JUSTIFICATION, 1951, &r.Justification[5]},
        {AM_NODE_JUSTIFICATION, 1952, &r.Justification[6]},
        {AM_NODE_JUSTIFICATION, 1954, &r.Justification[7]},
        {AM_NODE_JUSTIFICATION, 1955, &r.Justification[8]},
        {AM_NODE_JUSTIFICATION, 1970, &r.JustificationText[1]},
        {AM_NODE_JUSTIFICATION, 1956, &r.Justification[9]},
        {AM_NODE_JUSTIFICATION, 1957, &r.Justification[10]},
        {AM_NODE_JUSTIFICATION, 1958, &r.Justification[11]},
        {AM_NODE_JUSTIFICATION, 1972, &r.JustificationText[2]},
        {AM_NODE_JUSTIFICATION, 1959, &r.Justification[12]},
        {AM_NODE_JUSTIFICATION, 1947, &r.Justification[0]},
        {AM_NODE_JUSTIFICATION, 1948, &r.Justification[1]},
        {AM_NODE_JUSTIFICATION, 1960, &r.Justification[14]},
        {AM_NODE_JUSTIFICATION, 1974, &r.JustificationText[3]},
        {AM_NODE_RISK_ASSESSMENT, 1949, &r.RiskAssessment[2]},
        {AM_NODE_RISK_ASSESSMENT, 1950, &r.RiskAssessment[3]},
        {AM_NODE_RISK_ASSESSMENT, 1941, &r.RiskAssessmentSeparate},
        {AM_NODE_RISK_ASSESSMENT, 1942, &r.RiskAssessmentSeparate},
        {AM_NODE_RISK_ASSESSMENT, 1969, &r.RiskAssessmentLocation},
        {AM_NODE_RISK_ASSESSMENT, 1947, &r.RiskAssessment[0], 1969},
        {AM_NODE_RISK_ASSESSMENT, 1948, &r.RiskAssessment[1]},
        {AM_NODE_BEST_PRACTICES, 1947, &r.BestPractice[0]},
        {AM_NODE_BEST_PRACTICES, 1948, &r.BestPractice[1], 1969},
        {AM_NODE_BEST_PRACTICES, 1969, &r.BestPracticeText[0]},
        {AM_NODE_BEST_PRACTICES, 1949, &r.BestPractice[2]},
        {AM_NODE_BEST_PRACTICES, 1950, &r.BestPractice[3]},
        {AM_NODE_BEST_PRACTICES, 1953, &r.BestPractice[4], 1970},
        {AM_NODE_BEST_PRACTICES, 1970, &r.BestPracticeText[1]},
        {AM_NODE_FUNCTIONAL_SAFETY, 1947, &r.FunctionalSafety[0]},
        {AM_NODE_FUNCTIONAL_SAFETY, 1948, &r.FunctionalSafety[1]},
        {AM_NODE_FUNCTIONAL_SAFETY, 1949, &r.FunctionalSafety[2]},
        {AM_NODE_FUNCTIONAL_SAFETY, 1950, &r.FunctionalSafety[3]},
        {AM_NODE_FUNCTIONAL_SAFETY, 1969, &r.FunctionalSafetyText},
        {AM_NODE_FAULT_ANNUNCIATION, 1947, &r.FaultAnnunciation[0]},
        {AM_NODE_FAULT_ANNUNCIATION, 1948, &r.FaultAnnunciation[1]},
        {AM_NODE_FAULT_ANNUNCIATION, 1949, &r.FaultAnnunciation[2]},
        {AM_NODE_FAULT_ANNUNCIATION, 1950, &r.FaultAnnunciation[3]},
        {AM_NODE_FAULT_ANNUNCIATION, 1953, &r.FaultAnnunciation[4]},
        {AM_NODE_FAULT_ANNUNCIATION, 1969, &r.FaultAnnunciationText},
        {AM_NODE_EXCLUSIVITY, 1947, &r.Exclusivity[0]},
        {AM_NODE_EXCLUSIVITY, 1969, &r.ExclusivityText[0]},
        {AM_NODE_EXCLUSIVITY, 1949, &r.Exclusivity[2]},
        {AM_NODE_EXCLUSIVITY, 1972, &r.ExclusivityText[1]},
        {AM_NODE_EXCLUSIVITY, 1953, &r.Exclusivity[4]},
        {AM_NODE_EXCLUSIVITY, 1951, &r.Exclusivity[5]},
        {AM_NODE_EXCLUSIVITY, 1954, &r.Exclusivity[7]},
        {AM_NODE_EXCLUSIVITY, 1970, &r.ExclusivityText[2]},
        {AM_NODE_TAMPER, 1947, &r.Tamper[0]},
        {AM_NODE_TAMPER, 1948, &r.Tamper[1]},
        {AM_NODE_TAMPER, 1949, &r.Tamper[2]},
        {AM_NODE_TAMPER, 1969, &r.TamperText[0]},
        {AM_NODE_TAMPER, 1950, &r.Tamper[3]},
        {AM_NODE_TAMPER, 1953, &r.Tamper[4]},
        {AM_NODE_TAMPER, 1951, &r.Tamper[5]},
        {AM_NODE_TAMPER, 1954, &r.Tamper[6]},
        {AM_NODE_TAMPER, 1952, &r.Tamper[7]},
        {AM_NODE_TAMPER, 1970, &r.TamperText[1]},
        {AM_NODE_PROGRAM, 1947, &r.Program[0]},
        {AM_NODE_PROGRAM, 1948, &r.Program[1]},
        {AM_NODE_PROGRAM, 1949, &r.Program[2]},
        {AM_NODE_PROGRAM, 1950, &r.Program[3]},
        {AM_NODE_PROGRAM, 1953, &r.Program[4]},
        {AM_NODE_PROGRAM, 1951, &r.Program[5]},
        {AM_NODE_PROGRAM, 1952, &r.Program[6]},
        {AM_NODE_PROGRAM, 1954, &r.Program[7]},
        {AM_NODE_PROGRAM, 1955, &r.Program[8]},
        {AM_NODE_PROGRAM, 1969, &r.ProgramText[0]},
        {AM_NODE_PROGRAM, 1956, &r.Program[9]},
        {AM_NODE_PROGRAM, 1957, &r.Program[10]},
        {AM_NODE_PROGRAM, 1958, &r.Program[11]},
        {AM_NODE_PROGRAM, 1959, &r.Program[12]},
        {AM_NODE_PROGRAM, 1960, &r.Program[13]},
        {AM_NODE_PROGRAM, 1961, &r.Program[14]},
        {AM_NODE_PROGRAM, 1970, &r.ProgramText[1]},
        {AM_NODE_PROCEDURES, 1947, &r.Procedures[0]},
        {AM_NODE_PROCEDURES, 1948, &r.Procedures[1]},
        {AM_NODE_PROCEDURES, 1949, &r.Procedures[2]},
        {AM_NODE_PROCEDURES, 1950, &r.Procedures[3]},
        {AM_NODE_PROCEDURES, 1953, &r.Procedures[4]},
        {AM_NODE_PROCEDURES, 1951, &r.Procedures[5]},
        {AM_NODE_PROCEDURES, 1969, &r.ProceduresText},
        {AM_NODE_REVIEW, 1947, &r.ReviewedByQualifiedPerson},
        {AM_NODE_REVIEW, 1969, &r.QualifiedPerson},
        {AM_NODE_REVIEW, 1948, &r.QualificationsAttached},
        {AM_NODE_REVIEW, 1950, &r.SeveralPersonsInvolved},
        {AM_NODE_REVIEW, 1949, &r.ReviewOther, 1970},
        {AM_NODE_REVIEW, 1970, &r.ReviewOtherText},
        {AM_NODE_TECHNICAL_FILE, 1947, &r.TechnicalFile[0]},
        {AM_NODE_TECHNICAL_FILE, 1948, &r.TechnicalFile[1]},
        {AM_NODE_TECHNICAL_FILE, 1949, &r.TechnicalFile[2]},
        {AM_NODE_TECHNICAL_FILE, 1950, &r.TechnicalFile[3]},
        {AM_NODE_TECHNICAL_FILE, 1953, &r.TechnicalFile[4]},
        {AM_NODE_TECHNICAL_FILE, 1951, &r.TechnicalFile[5]},
        {AM_NODE_TECHNICAL_FILE, 1952, &r.TechnicalFile[6]},
        {AM_NODE_TECHNICAL_FILE, 1954, &r.TechnicalFile[7]},
        {AM_NODE_TECHNICAL_FILE, 1955, &r.TechnicalFile[8]},
        {AM_NODE_TECHNICAL_FILE, 1956, &r.TechnicalFile[9]},
        {AM_NODE_TECHNICAL_FILE, 1957, &r.TechnicalFile[10], 1969},
        {AM_NODE_TECHNICAL_FILE, 1969, &r.TechnicalFileOtherText},
    };
}

const void *BoundAddress(const SAMControl &control, CAltMethodInfo &record)
{
    if (control.intField)
        return &control.intField(record);
    return control.textField ? &control.textField(record) : nullptr;
}

} // namespace

TEST(AMPaneTable, BindsEveryStatementAndExplanationToItsField)
{
    CAltMethodInfo record;
    std::vector<SBinding> expected = ExpectedBindings(record);
    std::size_t bound = 0;
    for (const SAMPaneEntry &entry : GetAMPaneTable()) {
        for (const SAMControl &control : entry.controls) {
            const void *field = BoundAddress(control, record);
            if (!field)
                continue;
            SCOPED_TRACE(testing::Message() << "node " << entry.node << ", control " << control.id);
            ++bound;
            const auto found = std::find_if(expected.begin(), expected.end(), [&](const SBinding &b) {
                return b.node == entry.node && b.control == control.id;
            });
            ASSERT_NE(found, expected.end());
            EXPECT_EQ(field, found->field);
            EXPECT_EQ(control.kind == AMControlKind::Check ? control.target : -1, found->controls);
        }
    }
    EXPECT_EQ(bound, expected.size());
}

TEST(AMPaneTable, ControlsAreUniqueWithinEachPaneAndControlledEditsExist)
{
    ASSERT_EQ(GetAMPaneTable().size(), 15u);
    for (const SAMPaneEntry &entry : GetAMPaneTable()) {
        SCOPED_TRACE(entry.node);
        std::set<int> ids;
        for (const SAMControl &control : entry.controls) {
            if (control.kind != AMControlKind::GroupEnd && control.kind != AMControlKind::Radio) {
                EXPECT_TRUE(ids.insert(control.id).second) << control.id;
            }
        }
        for (const SAMLink &link : entry.links)
            EXPECT_TRUE(ids.insert(link.id).second) << link.id;
        for (const SAMControl &control : entry.controls) {
            if (control.target >= 0) {
                EXPECT_TRUE(ids.count(control.target)) << control.id << " controls " << control.target;
            }
        }
    }
    // The control-system and task topics have panes of their own.
    EXPECT_EQ(FindAMPaneEntry(AM_NODE_CONTROL_SYSTEM), nullptr);
    EXPECT_EQ(FindAMPaneEntry(AM_NODE_TASKS), nullptr);
}

TEST(AMPaneTable, EnablingRulesFollowTheRecord)
{
    struct SCase
    {
        const char *label;
        int node;
        void (*set)(CAltMethodInfo &);
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    const SCase cases[] = {
        {"best practices unset", AM_NODE_BEST_PRACTICES, [](CAltMethodInfo &) {}, {}, {1969, 1963, 1970, 1964}},
        {"best practices explained",
            AM_NODE_BEST_PRACTICES,
            [](CAltMethodInfo &r) { r.BestPractice[1] = 1; },
            {1969, 1963},
            {1970, 1964}},
        {"best practices other",
            AM_NODE_BEST_PRACTICES,
            [](CAltMethodInfo &r) { r.BestPractice[4] = 1; },
            {1970, 1964},
            {1969, 1963}},
        {"technical file other",
            AM_NODE_TECHNICAL_FILE,
            [](CAltMethodInfo &r) { r.TechnicalFile[10] = 1; },
            {1969, 1963},
            {}},
        {"technical file without other", AM_NODE_TECHNICAL_FILE, [](CAltMethodInfo &) {}, {}, {1969, 1963}},
        {"risk assessment of this file",
            AM_NODE_RISK_ASSESSMENT,
            [](CAltMethodInfo &) {},
            {},
            {1939, 1969, 1938, 1943, 1944, 1945, 1947, 1948}},
        {"risk assessment separate",
            AM_NODE_RISK_ASSESSMENT,
            [](CAltMethodInfo &r) { r.RiskAssessmentSeparate = 1; },
            {1939, 1969, 1938, 1943, 1944, 1945, 1947, 1948},
            {}},
        {"review unreviewed",
            AM_NODE_REVIEW,
            [](CAltMethodInfo &) {},
            {},
            {1964, 2013, 1969, 2015, 2016, 2017, 2018, 1948, 1970, 1965}},
        {"review reviewed, other",
            AM_NODE_REVIEW,
            [](CAltMethodInfo &r) {
                r.ReviewedByQualifiedPerson = 1;
                r.ReviewOther = 1;
            },
            {1964, 2013, 1969, 2015, 2016, 2017, 2018, 1948, 1970, 1965},
            {}},
        {"exclusivity always enabled", AM_NODE_EXCLUSIVITY, [](CAltMethodInfo &) {}, {}, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        CAltMethodInfo record;
        c.set(record);
        const auto states = AMControlStates(c.node, record);
        std::vector<int> enabled;
        std::vector<int> disabled;
        for (const auto &[id, on] : states)
            (on ? enabled : disabled).push_back(id);
        std::sort(enabled.begin(), enabled.end());
        std::sort(disabled.begin(), disabled.end());
        std::vector<int> wantEnabled = c.enabled;
        std::vector<int> wantDisabled = c.disabled;
        std::sort(wantEnabled.begin(), wantEnabled.end());
        std::sort(wantDisabled.begin(), wantDisabled.end());
        EXPECT_EQ(enabled, wantEnabled);
        EXPECT_EQ(disabled, wantDisabled);
    }
}

TEST(AMNodeTable, SeventeenTopicsInTreeOrderWithBackAndNext)
{
    const std::vector<int> order = {1, 2, 5, 20, 3, 6, 7, 21, 11, 14, 15, 16, 22, 4, 17, 18, 19};
    const auto &rows = CAMNodeTable::Get().GetRows();
    ASSERT_EQ(rows.size(), order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(rows[k].node, order[k]);
        EXPECT_EQ(rows[k].parent, 0);
        EXPECT_FALSE(CAMNodeTable::Get().GetTitle(order[k]).isEmpty());
        EXPECT_EQ(AMNodeBefore(order[k]), k == 0 ? 0 : order[k - 1]);
        EXPECT_EQ(AMNodeAfter(order[k]), k + 1 == order.size() ? 0 : order[k + 1]);
    }
    EXPECT_EQ(CAMNodeTable::Get().GetTitle(AM_NODE_WHATS_NEXT), u"What's Next"_s);
    EXPECT_EQ(AMNodeAfter(99), 0);
}

TEST(AMGuidanceText, EveryBlockOfThePanesIsAResourceAndAMissingOneThrows)
{
    std::vector<QString> blocks = {u"AMCONTROLSYSTEM_BLOCK1"_s, u"AMTASKS_BLOCK1"_s, u"AMTASKS_BLOCK2"_s};
    for (const SAMPaneEntry &entry : GetAMPaneTable()) {
        for (const SAMBlock &block : entry.blocks)
            blocks.push_back(block.resource);
    }
    for (const QString &name : blocks)
        EXPECT_FALSE(LoadGuidanceText(name).trimmed().isEmpty()) << name.toStdString();
    EXPECT_THROW(LoadGuidanceText(u"AMNOSUCH_BLOCK1"_s), CResourceException);
}

TEST(AMSpellTexts, ConditionalTextsAreSkippedWhileTheirStatementIsUnchecked)
{
    CAltMethodInfo record;
    const auto &texts = GetAMSpellTexts();
    ASSERT_EQ(texts.size(), 21u);
    auto checked = [&record, &texts] {
        std::vector<const QString *> fields;
        for (const SAMSpellText &text : texts) {
            if (IsAMSpellTextChecked(text, record))
                fields.push_back(&text.text(record));
        }
        return fields;
    };
    EXPECT_EQ(checked().size(), 17u);
    record.BestPractice[1] = 1;
    record.ReviewOther = 1;
    const auto fields = checked();
    EXPECT_EQ(fields.size(), 19u);
    EXPECT_NE(std::find(fields.begin(), fields.end(), &record.BestPracticeText[0]), fields.end());
    EXPECT_EQ(std::find(fields.begin(), fields.end(), &record.BestPracticeText[1]), fields.end());
    EXPECT_EQ(std::find(fields.begin(), fields.end(), &record.ContentDescription), fields.end());
    // Each text is checked in the edit that shows it on its topic.
    for (const SAMSpellText &text : texts) {
        const SAMPaneEntry *entry = FindAMPaneEntry(text.node);
        ASSERT_NE(entry, nullptr);
        const auto edit = std::find_if(
            entry->controls.begin(), entry->controls.end(), [&text](const SAMControl &c) { return c.id == text.edit; });
        ASSERT_NE(edit, entry->controls.end());
        EXPECT_EQ(edit->textField, text.text);
    }
}
