#pragma once

#include <QString>

class CExObject;

// The single control-system record of older analyses (one per analysis, and one per sub-process of a
// process analysis). It travelled as named values of the owning record's attribute bag; it is read
// only while such a file loads, turned into a control system, and never saved again.
struct CSAInitialRiskRecord
{
    QString user;
    QString task;
    QString hazardCategory;
    QString hazard;
    QString failureMode;
    int factor1 = -1;
    int factor2 = -1;
    int factor3 = -1;
    QString comments;
    QString person;

    // Fills the record from the values "<prefix>CSAUser" ... "<prefix>CSAFactor3" of bag: texts empty
    // and factors -1 when absent.
    void ReadFromBag(const CExObject &bag, const QString &prefix);
    // Removes those values, which a store must not carry forward.
    static void RemoveFromBag(CExObject &bag, const QString &prefix);

    // A factor is set, or comments or person are given: only such a record becomes a control system.
    bool HasData() const;
};
