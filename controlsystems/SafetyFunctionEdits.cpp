/*
 * Reads and changes the two-level list of safety function types and their functions directly in
 * the checklist it was given. It holds just a reference, so the checklist must outlive it. Where
 * an edit compares names or asks the user, that comes first, then EnsureChecklistEditable, then
 * the change, chained with && so that a refusal stops everything after it. The getters leave out
 * entries marked for deletion.
 */
#include "controlsystems/SafetyFunctionEdits.h"

#include "controlsystems/CSAStringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"

namespace {

constexpr int LIST = ChecklistLists::SAFETY_FUNCTIONS;
// Entries whose deletion mark is clear.
constexpr int NOT_MARKED = -3;

void ShowExists(unsigned stringId, const QString &name)
{
    GetPromptService().MessageBox(
        FillPrintfFields(LoadResString(stringId), {name}), PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
}

} // namespace

CSafetyFunctionEdits::CSafetyFunctionEdits(CDynamicChecklist &checklist)
    : m_checklist(checklist)
{
}

QStringList CSafetyFunctionEdits::GetTypes() const
{
    QStringList types;
    int index = -1;
    QString name;
    // The walk keeps its place in index, starting at -1 before the first entry, and ends when no
    // further type is found.
    while (m_checklist.NextItemByMask(LIST, index, name, nullptr, NOT_MARKED, ChecklistFlags::MARKED, nullptr))
        types.append(name);
    return types;
}

QStringList CSafetyFunctionEdits::GetFunctions(const QString &type) const
{
    QStringList functions;
    if (type.isEmpty())
        return functions;
    int index = -1;
    QString name;
    while (m_checklist.GetNext(LIST, index, type, name, nullptr, NOT_MARKED, ChecklistFlags::MARKED, nullptr))
        functions.append(name);
    return functions;
}

bool CSafetyFunctionEdits::AddType(const QString &name)
{
    // Checked before the lock, so a name that is taken is refused without the lock being touched.
    if (m_checklist.FindItem(LIST, name) >= 0) {
        ShowExists(IDS_CATEGORY_EXISTS, name);
        return false;
    }
    return EnsureChecklistEditable() && m_checklist.AddItem(LIST, name, false) >= 0;
}

bool CSafetyFunctionEdits::RenameType(const QString &oldName, const QString &newName)
{
    // An unchanged name is no change to the checklist: false, and no message.
    if (newName == oldName)
        return false;
    // Gets the old name as well, so the entry being renamed is not taken for a clash with itself.
    if (m_checklist.IsItemRenameClash(LIST, oldName, newName)) {
        ShowExists(IDS_CATEGORY_EXISTS, newName);
        return false;
    }
    return EnsureChecklistEditable() && m_checklist.RenameItem(LIST, oldName, newName, false);
}

bool CSafetyFunctionEdits::DeleteType(const QString &name)
{
    // Any answer but Yes leaves the checklist and its lock alone.
    if (PromptMessage(IDS_CONFIRM_DELETE_SAFETY_TYPE, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return false;
    return EnsureChecklistEditable() && m_checklist.DeleteItem(LIST, name);
}

bool CSafetyFunctionEdits::MoveType(const QString &name, bool up)
{
    if (!EnsureChecklistEditable())
        return false;
    // The moves return a negative number when nothing moved, which becomes false here.
    return (up ? m_checklist.MoveItemUp(LIST, name) : m_checklist.MoveItemDown(LIST, name)) >= 0;
}

bool CSafetyFunctionEdits::AddFunction(const QString &type, const QString &name)
{
    // Serves twice: it shows that the type exists, and AddSubItemAt needs it as the place to add
    // to. An unknown type is refused without a message.
    const int typeIndex = m_checklist.FindItem(LIST, type);
    if (typeIndex < 0)
        return false;
    if (m_checklist.FindSubItem(LIST, type, name) >= 0) {
        ShowExists(IDS_SAFETY_FUNCTION_EXISTS, name);
        return false;
    }
    return EnsureChecklistEditable() && m_checklist.AddSubItemAt(LIST, typeIndex, name, false) >= 0;
}

bool CSafetyFunctionEdits::RenameFunction(const QString &type, const QString &oldName, const QString &newName)
{
    if (newName == oldName)
        return false;
    if (m_checklist.IsSubItemRenameClash(LIST, type, oldName, newName)) {
        ShowExists(IDS_SAFETY_FUNCTION_EXISTS, newName);
        return false;
    }
    return EnsureChecklistEditable() && m_checklist.RenameSubItem(LIST, type, oldName, newName, false, true);
}

// Asks for no confirmation, unlike DeleteType, so a caller that wants one has to ask before
// calling.
bool CSafetyFunctionEdits::DeleteFunction(const QString &type, const QString &name)
{
    return EnsureChecklistEditable() && m_checklist.DeleteSubItem(LIST, type, name);
}

bool CSafetyFunctionEdits::MoveFunction(const QString &type, const QString &name, bool up)
{
    if (!EnsureChecklistEditable())
        return false;
    return (up ? m_checklist.MoveSubItemUp(LIST, type, name) : m_checklist.MoveSubItemDown(LIST, type, name)) >= 0;
}
