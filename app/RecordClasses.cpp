#include "app/RecordClasses.h"

#include "core/AltMethodElements.h"
#include "core/AltMethodInfo.h"
#include "core/AppInfo.h"
#include "core/CSAInfo.h"
#include "core/CSASetInfo.h"
#include "core/DeletedItem.h"
#include "core/FileAttachmentInfo.h"
#include "core/FileAttachments.h"
#include "core/HazardInfo.h"
#include "core/PhotoSetInfo.h"
#include "core/ProcessAnalysisInfo.h"
#include "core/ProductAnalysisInfo.h"
#include "core/RobotData.h"
#include "core/SubProcessData.h"
#include "core/SubProcessInfo.h"
#include "core/TaskInfo.h"
#include "core/UserInfo.h"
#include "riskscoring/RiskModel.h"

namespace {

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
    return kRecordClasses;
}
