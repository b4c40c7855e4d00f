/*
 * Registers a serializable analysis record at schema 2 and leaves its layout to SerializeRoot.
 */
#include "core/records/ProcessAnalysisInfo.h"

IMPLEMENT_SERIAL(CProcessAnalysisInfo, CAnalysisInfo, 2 | VERSIONABLE_SCHEMA);

void CProcessAnalysisInfo::Serialize(CArchive &ar)
{
    SerializeRoot(ar);
}
