/*
 * Reads the names of a risk model's three factors, from the list's current model or, when the
 * placeholder is shown or none is current, from a temporary one. The temporary model is made
 * current for the reading, then the list's former state is put back.
 */
#include "app/options/FactorNames.h"

#include "core/services/StringTable.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_FACTOR_NOT_APPLICABLE = 542;
constexpr int INFO_FACTORS = 1;
constexpr int INFO_TITLE = 5;

std::array<QString, 3> NamesOf(const CRiskModel &system, const QString &word)
{
    std::array<QString, 3> names;
    system.GetInfo(INFO_TITLE, 1, 1, 0, &names[0]);
    system.GetInfo(INFO_TITLE, 1, 2, 0, &names[1]);
    // A model with any other factor count gets a "not applicable" text with word inserted as its
    // third name.
    if (system.GetInfo(INFO_FACTORS, 1, 0, 0, nullptr) == 3)
        system.GetInfo(INFO_TITLE, 1, 3, 0, &names[2]);
    else
        names[2] = LoadResString(IDS_FACTOR_NOT_APPLICABLE).arg(word);
    return names;
}

} // namespace

std::array<QString, 3> ReadFactorNames(CRiskModelList &list, bool placeholderShown)
{
    CRiskModel *current = list.GetCurrent();
    if (!placeholderShown && current)
        return NamesOf(*current, u"current"_s);

    // A system of the sheet's own, filled from the library's default; an empty one when that cannot be
    // loaded gives empty names.
    CRiskModel temporary;
    // Read before the swap and written back last, after both SetCurrent calls.
    const int legacy = list.GetLegacyFlag();
    list.SetCurrent(&temporary, false, 0);
    const std::array<QString, 3> names = NamesOf(temporary, u"default"_s);
    // The names are already copied out; the list must let go of the local model before it is
    // destroyed on return.
    list.Release(&temporary);
    if (current)
        list.SetCurrent(current, false, 0);
    list.SetLegacyFlag(legacy);
    return names;
}
