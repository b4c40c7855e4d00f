#include "assessment/DetailsPaneTables.h"

#include "core/records/HazardInfo.h"

namespace {

using namespace PaneControls;

// Read-only texts: the user may copy them, nothing more.
constexpr PaneControlEntry ReadOnlyText(int id)
{
    return {id, false, false, true, false, PaneEditKind::EDIT};
}

constexpr PaneControlEntry EditableText(int id)
{
    return {id, true, true, true, true, PaneEditKind::EDIT};
}

constexpr PaneControlEntry Command(int id)
{
    return {id, true, false, false, false, PaneEditKind::NONE};
}

constexpr PaneControlEntry GENERAL_TASK_FORM[] = {ReadOnlyText(SUB_PROCESS), ReadOnlyText(USER), ReadOnlyText(TASK)};

constexpr PaneControlEntry HAZARD_FORM[] = {ReadOnlyText(HAZARD_CATEGORY),
    ReadOnlyText(HAZARD),
    ReadOnlyText(PHOTOS),
    EditableText(CAUSE),
    Command(WORK_WITH_PHOTOS),
    Command(VIEW_PHOTOS),
    Command(ADD_PHOTOS)};

constexpr PaneControlEntry STATUS_PANE[] = {
    {STATUS, true, false, true, true, PaneEditKind::OWN_KEYS},
    EditableText(PERSON),
};

constexpr PaneControlEntry REFERENCES_PANE[] = {
    EditableText(COMMENTS), EditableText(REFERENCE), EditableText(HYPERLINK)};

constexpr PaneControlEntry NAVIGATION_PANE[] = {
    Command(PREVIOUS_ROW), Command(PREVIOUS_COLUMN), Command(NEXT_ROW), Command(NEXT_COLUMN)};

} // namespace

// Only the link is enabled and shown with the pane; the texts are read-only.
constexpr PaneControlEntry CONTROL_SYSTEM_PANE[] = {
    ReadOnlyText(CONTROL_SYSTEM_NAME), ReadOnlyText(CONTROL_SYSTEM_DESCRIPTION), Command(WORK_WITH_CONTROL_SYSTEMS)};

CPaneControlTable GeneralTaskFormControls()
{
    return GENERAL_TASK_FORM;
}

CPaneControlTable HazardFormControls()
{
    return HAZARD_FORM;
}

CPaneControlTable StatusPaneControls()
{
    return STATUS_PANE;
}

CPaneControlTable ReferencesPaneControls()
{
    return REFERENCES_PANE;
}

CPaneControlTable NavigationPaneControls()
{
    return NAVIGATION_PANE;
}

SStatusControls StatusControlsFor(int status)
{
    switch (status) {
    case CHazardInfo::STATUS_COMPLETE:
        return {true, true, false, false};
    case CHazardInfo::STATUS_ONGOING:
        return {false, false, false, true};
    case CHazardInfo::STATUS_TBD:
    case CHazardInfo::STATUS_ACTION_ITEM:
        return {true, false, true, false};
    default:
        return {};
    }
}

CPaneControlTable ControlSystemPaneControls()
{
    return CONTROL_SYSTEM_PANE;
}
