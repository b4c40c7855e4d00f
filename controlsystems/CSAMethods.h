#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CCSAInfo;
class CRiskModelBase;

// The assessment methods a control system can be scored with, and how a method's built-in safety risk
// scoring system turns the choices of the factor lists into stored levels and a result. Everything
// here works on the system given; which system a method has is the caller's to find.
namespace CSAMethods {

struct SMethod
{
    int type = 0;
    QString text;
};

// The methods the page offers, in its order; the dialog offers those before IEC 62061, with its own
// texts. A method whose system is not available is left out by the caller.
QList<SMethod> PageMethods();
QList<SMethod> DialogMethods();

// Whether factor choices recorded under one method still mean the same under another. Types 0 to 3
// share their factors; 4, 5 and 6 each only with themselves; 7 with none, itself included.
bool AreCompatible(int from, int to);

// How many factor lists a method fills: the system's factor count, with IEC 62061's combined third
// factor split in two (probability and avoidance).
int FactorListCount(const CRiskModelBase *system, int type);
// A factor list's label: the factor's title with ":", or "N/A" past the method's factors.
QString FactorLabel(const CRiskModelBase *system, int type, int factor);
// "Design Specification", or "Safety Integrity Level" for IEC 62061.
QString ResultLabel(int type);
// The choices of factor list 1-4 in display order; empty past the method's factors.
QStringList FactorChoices(const CRiskModelBase *system, int type, int factor);

// The display position of a stored level of factor 1-4, and back; -1 for none or a level the
// system does not have.
int PositionOfLevel(const CRiskModelBase *system, int type, int factor, int level);
int LevelOfPosition(const CRiskModelBase *system, int type, int factor, int position);

// The names of every result level the system can reach, in its order.
QStringList ResultNames(const CRiskModelBase *system);

// The name of the result level the record's factors reach; empty while a factor is missing.
QString DesignSpecification(const CRiskModelBase *system, int type, const CCSAInfo &record);

// Clears every factor of the record that the method's system cannot hold (a factor the system does not
// have, or a level beyond its levels), so no stored index points past a list.
void FitFactorsToMethod(CCSAInfo &record, const CRiskModelBase *system, int type);

} // namespace CSAMethods
