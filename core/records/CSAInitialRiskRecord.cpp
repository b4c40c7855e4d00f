/*
 * Reads the older control-system record from a bag of named values and deletes those values again.
 * Both passes run over the same two name tables, so whatever is read is also removed.
 */
#include "core/records/CSAInitialRiskRecord.h"

#include "core/records/ExObject.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Same order as the pointer list in ReadFromBag, which pairs the two by index.
const QString kTextNames[] = {u"CSAUser"_s,
    u"CSATask"_s,
    u"CSAHazardCat"_s,
    u"CSAHazard"_s,
    u"CSAFailureMode"_s,
    u"CSAComments"_s,
    u"CSAPerson"_s};
const QString kFactorNames[] = {u"CSAFactor1"_s, u"CSAFactor2"_s, u"CSAFactor3"_s};

} // namespace

void CSAInitialRiskRecord::ReadFromBag(const CExObject &bag, const QString &prefix)
{
    QString *const texts[] = {&user, &task, &hazardCategory, &hazard, &failureMode, &comments, &person};
    for (int i = 0; i < int(std::size(texts)); ++i) {
        texts[i]->clear();
        bag.GetStringThroughCodePage(prefix + kTextNames[i], *texts[i]);
    }
    int *const factors[] = {&factor1, &factor2, &factor3};
    for (int i = 0; i < int(std::size(factors)); ++i) {
        *factors[i] = -1;
        bag.GetInt(prefix + kFactorNames[i], *factors[i]);
    }
}

void CSAInitialRiskRecord::RemoveFromBag(CExObject &bag, const QString &prefix)
{
    for (const QString &name : kTextNames)
        bag.RemoveValue(prefix + name);
    for (const QString &name : kFactorNames)
        bag.RemoveValue(prefix + name);
}

bool CSAInitialRiskRecord::HasData() const
{
    // User, task, hazard and failure mode alone do not count; a factor of 0 does, since only -1
    // means unset.
    return factor1 != -1 || factor2 != -1 || factor3 != -1 || !comments.isEmpty() || !person.isEmpty();
}
