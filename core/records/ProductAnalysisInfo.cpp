/*
 * Registers the product root for archives; its loading and storing is SerializeRoot's.
 */
#include "core/records/ProductAnalysisInfo.h"

IMPLEMENT_SERIAL(CProductAnalysisInfo, CAnalysisInfo, 2 | VERSIONABLE_SCHEMA);

void CProductAnalysisInfo::Serialize(CArchive &ar)
{
    SerializeRoot(ar);
}
