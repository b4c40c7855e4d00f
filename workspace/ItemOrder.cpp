/*
 * Matches the checklist with a tree of analysis items, then derives from it the order in which
 * siblings are shown. Adding comes first, because the order is computed from keys that follow the
 * items' checklist entries. The stored sequence of children is left alone: only the index map of a
 * children array changes, so the code reads physical positions when it computes and logical
 * positions when it compares with what is shown.
 */
#include "workspace/ItemOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/records/QVInfo.h"
#include "core/records/QVTreeObserver.h"
#include "core/records/SubProcessInfo.h"
#include "core/services/ChecklistService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LEVEL_USER = 0;
constexpr int LEVEL_HAZARD = 2;
constexpr int LEVEL_SUB_PROCESS = 3;
constexpr int CHANGE_MOVED = 1;
constexpr int CHANGE_DELETED = 2;

void SetTemporaryState(CQVInfo &item, bool temporary)
{
    // Only the low byte is replaced: a state of 0x1205 becomes 0x1201 when temporary and 0x1200
    // when not.
    item.SetState((item.GetState() & ~0xFF) | (temporary ? 1 : 0));
}

// knownLabel is the entry a previous sibling made sure of: siblings mostly share it (the hazards of a
// task and their categories), and one look-up per group saves one per item.
void AddChildToChecklist(CQVInfo &child, IDynamicChecklist &checklist, QString &knownLabel)
{
    const int level = child.GetLevel();
    // A negative level has no list in the checklist; the caller still descends into the item's
    // children.
    if (level < 0)
        return;
    const QString label = child.GetTypeLabel();
    if (!label.isEmpty() && label != knownLabel) {
        if (checklist.FindItem(level, label) < 0)
            checklist.AddItem(level, label, true);
        knownLabel = label;
    }
    quint8 temporary = 0;
    // A result of zero or more means the entry exists, and its flag then decides the item's state.
    if (checklist.UpdateSubItem(level, label, child.GetName(), &temporary, nullptr) >= 0) {
        SetTemporaryState(child, temporary != 0);
    } else {
        const int position = checklist.AddSubItem(level, label, child.GetName(), true);
        SetTemporaryState(child, true);
        if (level == LEVEL_SUB_PROCESS && position >= 0) {
            const CSubProcessData &data = static_cast<const CSubProcessInfo &>(child).GetData();
            checklist.SetSubItemAttributeAt(level, label, position, u"Details"_s, data.GetValue(u"Details"_s));
            checklist.SetSubItemAttributeAt(level, label, position, u"Type"_s, QString::number(data.GetType()));
        }
    }
    // This also runs for a user whose entry already existed. A user "Ann" with first name "Main"
    // needs the list "Ann\Main", copied from the list with the empty name when absent.
    if (level == LEVEL_USER) {
        const QString taskList = child.GetName() + u'\\' + checklist.GetFirstName();
        if (checklist.FindItem(ChecklistLists::TASKS, taskList) < 0)
            checklist.CopyItem(ChecklistLists::TASKS, QString(), taskList, true);
    }
}

} // namespace

void AddAnalysisItemsToChecklist(CQVInfo &item, IDynamicChecklist &checklist)
{
    const CQVChildArray &children = item.GetChildren();
    QString knownLabel;
    for (int p = 0; p < children.GetSize(); ++p) {
        CQVInfo *child = children.GetAtPhysical(p);
        AddChildToChecklist(*child, checklist, knownLabel);
        AddAnalysisItemsToChecklist(*child, checklist);
    }
}

void UnmarkEntriesOf(CQVInfo &item, IDynamicChecklist &checklist)
{
    if (const int level = item.GetLevel(); level >= 0) {
        const QString label = item.GetTypeLabel();
        quint8 marked = 0;
        // The entry is written only if it exists and is marked.
        if (checklist.UpdateSubItem(level, label, item.GetName(), nullptr, &marked) >= 0 && marked)
            checklist.SetMarkFlag(level, label, item.GetName(), false);
        if (level == LEVEL_HAZARD)
            checklist.SetMarkFlag(level, label, QString(), false);
    }
    const CQVChildArray &children = item.GetChildren();
    for (int p = 0; p < children.GetSize(); ++p)
        UnmarkEntriesOf(*children.GetAtPhysical(p), checklist);
}

void SyncItemOrder(CQVInfo &item)
{
    CQVChildArray &children = item.GetChildren();
    const int count = children.GetSize();
    if (count == 0)
        return;
    // The first child's level stands for all its siblings.
    const int level = children.GetAtPhysical(0)->GetLevel();
    // Hazards need no keys, and the walk does not go below them.
    if (level == LEVEL_HAZARD) {
        children.SetAutoIndex(true);
        return;
    }
    // Each key is asked once; a stable sort keeps the stored order among equal keys.
    std::vector<int> keys(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p)
        keys[size_t(p)] = children.GetAtPhysical(p)->GetChecklistOrder(false);
    // Maps shown position to stored position: keys 5, 2, 5 give the order 1, 0, 2, so the second
    // stored child is shown first.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    bool reordered = false;
    // Comparing with the current order spares the tree a notice when nothing moved.
    for (int k = 0; k < count; ++k)
        reordered = reordered || children.GetAt(k) != children.GetAtPhysical(order[size_t(k)]);
    if (reordered) {
        for (int k = 0; k < count; ++k)
            children.SetIndexMap(order[size_t(k)], k);
        // The tree hears of it only once the whole map is set, so it never reads a half-written
        // order.
        if (item.IsShownInTree())
            item.GetTree()->ChildrenReordered(item);
    }
    for (int k = 0; k < count; ++k)
        SyncItemOrder(*children.GetAt(k));
}

void ArrangeAnalysisItems(CQVInfo &root, IDynamicChecklist &checklist)
{
    AddAnalysisItemsToChecklist(root, checklist);
    SyncItemOrder(root);
}

void ResortAfterChecklistChange(CQVInfo &root, int kind, int list)
{
    // For these lists the list number equals the item level, so a move in list 2 refreshes the
    // hazards. Other changes skip the refresh but still sort.
    if ((kind == CHANGE_MOVED || kind == CHANGE_DELETED) && list >= 0 && list <= LEVEL_SUB_PROCESS)
        root.RefreshDescendantsOfType(list);
    SyncItemOrder(root);
}
