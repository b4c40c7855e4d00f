#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CAnalysisInfo;
class CSubProcessInfo;

// The changes the lean view's Analysis menu makes to an analysis: what the two values measure and the
// unit of distances, and the names its type buttons give new sub-processes.

// Factor that turns a distance in unit from into unit to (0 cm, 1 in, 2 ft, 3 m); 1 for other units.
double DistanceUnitFactor(int from, int to);

// Whether any of the records has a second lean value.
bool AnyLeanValue2(const QList<CSubProcessInfo *> &records);

// Sets the configuration (0 Time / Distance, 1 Work Time / Wait Time). When it changes and a record has
// a second value, which cannot be converted between a time and a distance, confirm is asked (with
// message 868 for 0, 870 for 1): false keeps everything, true clears the second values first. Returns
// false when nothing changed because the user declined.
bool ChangeLeanConfiguration(CAnalysisInfo &analysis,
    const QList<CSubProcessInfo *> &records,
    int configuration,
    const std::function<bool(unsigned messageId)> &confirm);

// Sets the distance unit. Under Time / Distance, when the unit changes and a record has a distance,
// convert is asked with message 865 filled with the old and new unit names; true converts every
// distance (kept as "%.02f"). Returns whether the stored values were converted.
bool ChangeLeanDistanceUnit(CAnalysisInfo &analysis,
    const QList<CSubProcessInfo *> &records,
    int unit,
    const std::function<bool(const QString &message)> &convert);

// "<type name><n>" with the first n from 1 to 999 that no name of names has (case ignored); empty
// when all are taken.
QString NextTypedSubProcessName(int type, const QStringList &names);
