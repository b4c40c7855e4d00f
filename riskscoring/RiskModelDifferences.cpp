#include "riskscoring/RiskModelDifferences.h"

#include "base/LanguageText.h"
#include "riskscoring/RiskModel.h"

namespace {

constexpr quint32 COMPARE_ALL = 0xffffff;
constexpr quint32 LAST_MODIFIED = 0x1;
constexpr quint32 NAME = 0x2;
constexpr quint32 SECURITY = 0x400000;

constexpr unsigned IDS_ANALYSIS_MORE_RECENT = 456;
constexpr unsigned IDS_LIBRARY_MORE_RECENT = 457;
constexpr unsigned IDS_NAME_DIFFERS = 1070;
constexpr unsigned IDS_BLANK_ROW = 721;
constexpr unsigned IDS_ONLY_DATE_DIFFERS = 720;

struct SAspectRow
{
    quint32 bit;
    unsigned message;
};

// The aspects in the order the summary lists them; the name and the level counts have no row of their
// own (the name is compared ignoring case above them, and a level count cannot differ alone).
constexpr SAspectRow kAspectRows[] = {
    {0x4, 455},
    {0x10, 568},
    {0x20, 569},
    {0x40, 570},
    {0x80, 571},
    {0x100, 572},
    {0x200, 573},
    {0x400, 574},
    {0x800, 575},
    {0x1000, 576},
    {0x2000, 577},
    {0x4000, 578},
    {0x8000, 579},
    {0x10000, 580},
    {0x20000, 581},
    {0x40000, 582},
    {0x80000, 583},
    {0x8, 459},
    {0x800000, 584},
    {SECURITY, 1039},
};

} // namespace

std::vector<unsigned> RiskModelDifferenceRows(
    const CRiskModel &analysis, const CRiskModel &library, bool compareSecurity)
{
    std::vector<unsigned> rows;
    const quint32 differs = quint32(analysis.Compare(library, compareSecurity ? COMPARE_ALL : COMPARE_ALL & ~SECURITY));
    const int order = analysis.Compare(library, LAST_MODIFIED);
    if (order > 0)
        rows.push_back(IDS_ANALYSIS_MORE_RECENT);
    else if (order < 0)
        rows.push_back(IDS_LIBRARY_MORE_RECENT);

    const bool namesDiffer = !SameText(analysis.GetName(), library.GetName(), Qt::CaseInsensitive);
    if (namesDiffer)
        rows.push_back(IDS_NAME_DIFFERS);
    // A name that differs only in letter case is the same library file.
    const quint32 counted = namesDiffer ? differs : differs & ~NAME;
    if (counted == LAST_MODIFIED) {
        rows.push_back(IDS_BLANK_ROW);
        rows.push_back(IDS_ONLY_DATE_DIFFERS);
    }
    for (const SAspectRow &row : kAspectRows) {
        if (differs & row.bit)
            rows.push_back(row.message);
    }
    return rows;
}
