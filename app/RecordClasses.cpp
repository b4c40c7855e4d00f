/*
 * Gathers the runtime class descriptors of the record types in one constant table and hands it out
 * as a read-only span. Each RUNTIME_CLASS entry refers to a symbol of the class's own unit, and
 * that reference is what brings the unit into the link. The table has static storage, so a caller
 * may keep the span for the life of the program.
 */
#include "app/RecordClasses.h"

#include "core/document/FileAttachmentInfo.h"
#include "core/document/FileAttachments.h"
#include "core/records/AltMethodElements.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AppInfo.h"
#include "core/records/CSAInfo.h"
#include "core/records/CSASetInfo.h"
#include "core/records/DeletedItem.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoSetInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/RobotData.h"
#include "core/records/SubProcessData.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "riskscoring/RiskModel.h"

namespace {

// A new record class needs its header above and an entry here.
const CRuntimeClass *const kRecordClasses[] = {
    RUNTIME_CLASS(CProductAnalysisInfo),
    RUNTIME_CLASS(CProcessAnalysisInfo),
    RUNTIME_CLASS(CSubProcessInfo),
    RUNTIME_CLASS(CSubProcessData),
    RUNTIME_CLASS(CRobotData),
    RUNTIME_CLASS(CUserInfo),
    RUNTIME_CLASS(CTaskInfo),
    RUNTIME_CLASS(CHazardInfo),
    RUNTIME_CLASS(CPhotoSetInfo),
    RUNTIME_CLASS(CCSAInfo),
    RUNTIME_CLASS(CCSASetInfo),
    RUNTIME_CLASS(CAltMethodInfo),
    RUNTIME_CLASS(CAMTaskInfo),
    RUNTIME_CLASS(CAMFaultInfo),
    RUNTIME_CLASS(CAMSafetyInfo),
    RUNTIME_CLASS(CAppInfo),
    RUNTIME_CLASS(CDeletedItem),
    RUNTIME_CLASS(CFileAttachments),
    RUNTIME_CLASS(CFileAttachmentInfo),
    RUNTIME_CLASS(CRiskModel),
};

} // namespace

std::span<const CRuntimeClass *const> GetRecordClasses()
{
    // The span takes its length from the array, so no count has to follow a change of the table.
    return kRecordClasses;
}
