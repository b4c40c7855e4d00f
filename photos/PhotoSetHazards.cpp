#include "photos/PhotoSetHazards.h"

#include "core/records/HazardInfo.h"
#include "core/services/StringTable.h"
#include "photos/PhotoStringIds.h"

QHash<qint32, int> CountHazardsByPhotoSet(CQVInfo &root)
{
    QHash<qint32, int> counts;
    ForEachHazard(root, [&counts](CHazardInfo &hazard) {
        if (hazard.m_photos.GetId() != 0)
            ++counts[hazard.m_photos.GetId()];
    });
    return counts;
}

QString AssociatedHazardsText(int count)
{
    return FillPrintfFields(
        LoadResString(count == 1 ? IDS_ASSOCIATED_HAZARD : IDS_ASSOCIATED_HAZARDS), {QString::number(count)});
}
