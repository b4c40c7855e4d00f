#include "core/records/RobotData.h"

#include <QStringList>

#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CRobotData, CExObject, 1 | VERSIONABLE_SCHEMA);

void CRobotData::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CRobotData), schema);
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    if (ar.IsStoring())
        ar << m_cell << m_locationId << m_manufacturer << m_model << m_date;
    else
        ar >> m_cell >> m_locationId >> m_manufacturer >> m_model >> m_date;
}

void JoinRobotDataText(QString &text, const CRobotData &robot)
{
    // The robot product always named the cell; without it there is nothing worth showing.
    if (robot.m_cell.isEmpty())
        return;
    QStringList parts;
    for (const QString *part :
        {&robot.m_cell, &robot.m_locationId, &robot.m_manufacturer, &robot.m_model, &robot.m_date}) {
        if (!part->isEmpty())
            parts << *part;
    }
    text = parts.join(u", "_s);
}
