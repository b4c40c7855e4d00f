#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class CAnalysisInfo;
class CCSAInfo;
class CRiskModelBase;

// One row of the alternative method's control-system list: a control system of the analysis, known by
// its own id, so that two control systems of one name are two rows, each checked for itself.
struct SAltControlSystemRow
{
    qint32 id = 0;
    QString name;
    QString designSpecification;
    bool checked = false;
};

// The control systems that can carry the alternative method: the analysis's control systems without
// "Not Applicable", in alphabetical order of their names (letter case ignored; equal names keep the
// list's order), each checked when its id is among the method's chosen ids. system is the built-in
// safety system of the analysis's assessment method (null when it is not available: the design
// specifications are empty).
QList<SAltControlSystemRow> BuildAltControlSystemRows(const CAnalysisInfo &analysis, const CRiskModelBase *system);

// A row's check changed: a checked id joins the alternative method's chosen ids at the end (once), an
// unchecked one leaves them. Chosen ids of no row stay as they are. An id that is no control system of
// the analysis (one deleted while the row still showed) is never chosen.
void SetAltControlSystemChecked(CAnalysisInfo &analysis, qint32 id, bool checked);

// "<risk level> [ <factor 1> / <factor 2> / <factor 3> ]" with as many factors as the system has, the
// level names of the factors set and "Incomplete" while the factors do not give a risk level. Empty
// without a system.
QString AltDesignSpecification(const CCSAInfo &record, const CRiskModelBase *system, int methodType);
