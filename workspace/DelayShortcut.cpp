/*
 * Builds a ready-made branch of user, task and hazard under a sub-process, governed by two numeric
 * settings. The checklist is completed first, then the records are added from the top down, and
 * the result tells the caller whether to show a notice. Switching the notice off leaves the adding
 * of the branch untouched.
 */
#include "workspace/DelayShortcut.h"

#include <memory>

#include "core/records/HazardInfo.h"
#include "core/records/QVInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"

namespace {

constexpr int TYPE_DELAY = 4;
constexpr int SETTING_DELAY_INFO_ALERT = 75;
constexpr int SETTING_DELAY_AUTO_ADD = 76;
constexpr unsigned IDS_ALL_USERS = 139;
constexpr unsigned IDS_COMMON_TASKS = 141;
constexpr unsigned IDS_WASTES_CATEGORY = 866;
constexpr unsigned IDS_WAITING_HAZARD = 867;

} // namespace

EDelayShortcut AddDelayShortcut(CQVInfo &subProcess, int type, CDynamicChecklist &checklist)
{
    CSettingsStore &settings = GetSettingsStore();
    if (type != TYPE_DELAY || settings.GetNumber(SETTING_DELAY_AUTO_ADD) == 0)
        return EDelayShortcut::NotAdded;
    const QString category = LoadResString(IDS_WASTES_CATEGORY);
    const QString hazard = LoadResString(IDS_WAITING_HAZARD);
    if (checklist.FindItem(ChecklistLists::HAZARDS, category) < 0)
        checklist.AddItem(ChecklistLists::HAZARDS, category, true);
    // Comes after the category step because the hazard is stored under that category. A negative
    // result means the checklist has no such entry.
    if (checklist.GetSubItemFlags(ChecklistLists::HAZARDS, category, hazard, nullptr, nullptr) < 0)
        checklist.AddSubItem(ChecklistLists::HAZARDS, category, hazard, true);

    // AddChild returns the record just added, which becomes the parent of the next one.
    CQVInfo *user = subProcess.AddChild(std::make_unique<CUserInfo>(LoadResString(IDS_ALL_USERS), 0), false);
    CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(LoadResString(IDS_COMMON_TASKS), 0), false);
    task->AddChild(std::make_unique<CHazardInfo>(hazard, QString(), category, 0), false);
    return settings.GetNumber(SETTING_DELAY_INFO_ALERT) != 0 ? EDelayShortcut::AddedWithNotice : EDelayShortcut::Added;
}

void SwitchOffDelayNotice()
{
    const int off = 0;
    GetSettingsStore().SetValue(SETTING_DELAY_INFO_ALERT, &off, nullptr);
}
