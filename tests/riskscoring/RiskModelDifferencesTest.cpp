/*
 * Compares an analysis's risk model with the library's copy and checks which numbered rows are
 * reported, and in which order. Each case changes a fresh copy of one common system, so no case
 * can affect the next. A mere time difference gives the row for the newer side followed by 721 and
 * 720; as soon as a reported aspect differs too, those last two are left out.
 */
#include "riskscoring/RiskModelDifferences.h"

#include <functional>

#include <gtest/gtest.h>

#include "RiskModelTestSupport.h"
#include "library/LibraryPassword.h"
#include "riskscoring/RiskModel.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_NAME = 0;
constexpr int INFO_DESCRIPTION = 3;
constexpr int INFO_NAME_OF_LEVEL = 8;
// Values are passed in hundredths, so the 150 and 50 set below mean 1.5 and 0.5.
constexpr int INFO_VALUE = 13;
constexpr int INFO_ORDER = 16;
constexpr int INFO_PREFIX = 17;

void SetText(CRiskModel &model, int code, int factor, int index, const QString &text)
{
    // A fatal assertion leaves only the function it stands in, so after a failure here the calling
    // case still runs on and compares its rows.
    ASSERT_EQ(model.SetInfo(code, factor, index, &text, 0), 1);
}

struct SDifferenceCase
{
    const char *label;
    // Changes the library's copy; the analysis keeps the common system.
    std::function<void(CRiskModel &)> change;
    bool compareSecurity;
    // Compared as a whole vector, so a right set of rows in the wrong order fails as well.
    std::vector<unsigned> rows;
};

const SDifferenceCase kCases[] = {
    {"identical", [](CRiskModel &) {}, true, {}},
    {"library_newer_only", [](CRiskModel &m) { m.SetLastModified(m.GetLastModified() + 1); }, true, {457, 721, 720}},
    {"analysis_newer_only", [](CRiskModel &m) { m.SetLastModified(m.GetLastModified() - 1); }, true, {456, 721, 720}},
    {"name_in_other_case", [](CRiskModel &m) { SetText(m, INFO_NAME, 0, 0, u"PLANT"_s); }, true, {}},
    {"name_in_other_case_and_newer",
        [](CRiskModel &m) {
            // A name that differs only in case counts as the same name, so the rows are those of a
            // pure time difference.
            SetText(m, INFO_NAME, 0, 0, u"plant"_s);
            m.SetLastModified(m.GetLastModified() + 1);
        },
        true,
        {457, 721, 720}},
    {"other_name_and_newer",
        [](CRiskModel &m) {
            // A really different name has its own row, 1070, which takes the place of 721 and 720.
            SetText(m, INFO_NAME, 0, 0, u"Press"_s);
            m.SetLastModified(m.GetLastModified() + 1);
        },
        true,
        {457, 1070}},
    {"description_and_risk_level_name",
        [](CRiskModel &m) {
            SetText(m, INFO_DESCRIPTION, 0, 0, u"Changed"_s);
            SetText(m, INFO_NAME_OF_LEVEL, 0, 1, u"High"_s);
        },
        true,
        {455, 579}},
    {"threshold_and_level_value",
        [](CRiskModel &m) {
            m.SetInfo(INFO_VALUE, 0, 1, nullptr, 150);
            m.SetInfo(INFO_VALUE, 2, 0, nullptr, 50);
        },
        true,
        {574, 581}},
    {"order_and_accelerators",
        [](CRiskModel &m) {
            // Two settings are changed but three rows are expected.
            m.SetInfo(INFO_ORDER, 0, 0, nullptr, 0);
            m.SetInfo(INFO_PREFIX, 0, 0, nullptr, CRiskModel::PREFIX_LETTER);
        },
        true,
        {569, 572, 583}},
    {"newer_and_changed_has_no_note",
        [](CRiskModel &m) {
            m.SetLastModified(m.GetLastModified() + 1);
            SetText(m, INFO_DESCRIPTION, 0, 0, u"Changed"_s);
        },
        true,
        {457, 455}},
    {"security_compared",
        [](CRiskModel &m) {
            // The three security settings share the single row 1039, however many of them differ.
            m.SetReadOnly(true);
            m.SetLocked(true);
            m.SetStoredPassword(EncodeLibraryPassword(u"SECRET"_s));
        },
        true,
        {1039}},
    {"security_left_out",
        [](CRiskModel &m) {
            // The same changes as in the case before, which must give no row once security is not
            // compared.
            m.SetReadOnly(true);
            m.SetLocked(true);
            m.SetStoredPassword(EncodeLibraryPassword(u"SECRET"_s));
        },
        false,
        {}},
};

TEST(RiskModelDifferences, RowsFollowTheDifferingAspects)
{
    CRiskModel common;
    LoadFromText(common, MapSystemText(2, 2, 2, u"0, 1, 1, 1"_s));
    common.SetName(u"Plant"_s);
    for (const SDifferenceCase &c : kCases) {
        SCOPED_TRACE(c.label);
        CRiskModel library;
        // The copy has to carry the name and the time stamp too, or the identical case would
        // report rows.
        library.Copy(common);
        c.change(library);
        EXPECT_EQ(RiskModelDifferenceRows(common, library, c.compareSecurity), c.rows);
    }
}

} // namespace
