#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>

#include "core/records/ExObject.h"
#include "core/records/QVChildArray.h"

class CArchive;
class CTextOutput;
class IQVTreeObserver;
class QIODevice;

// One item of an analysis tree (analysis root, sub-process, user, task, hazard): its name, its parent,
// its ordered children and its number among its siblings. The derived records take their sort key
// and their temporary state from the dynamic checklist; most operations work on the whole subtree.
class CQVInfo : public CExObject
{
    DECLARE_SERIAL(CQVInfo)

public:
    CQVInfo();
    CQVInfo(const QString &name, int state);
    ~CQVInfo() override;
    CQVInfo(const CQVInfo &) = delete;
    CQVInfo &operator=(const CQVInfo &) = delete;

    // The item part: the attribute bag (behind its class record), the name, then the children, each
    // with its whole subtree.
    void Serialize(CArchive &ar) override;

    // Asks before the item is de-selected when other items were specified under it; true to go on.
    virtual bool ConfirmDeselect();
    // Takes child into the children, sorts them by checklist order and shows the child in the tree
    // when this item is shown. With syncState, a child found in the checklist takes the entry's
    // temporary flag as its state.
    CQVInfo *AddChild(std::unique_ptr<CQVInfo> child, bool syncState);
    // Takes child as the last child without sorting the children, for adding many at once: one
    // SortChildren after the last gives the order that AddChild gives them one by one, where sorting
    // every sibling again for each child would cost the square of their number. The child's key is
    // asked at once, as AddChild without syncState asks it, so that the checklist learns of new items
    // in the same order.
    CQVInfo *AppendChild(std::unique_ptr<CQVInfo> child);
    CQVChildArray &GetChildren() { return m_children; }
    const CQVChildArray &GetChildren() const { return m_children; }

    // The item's sort key from the dynamic checklist (0 for items not kept there).
    virtual int GetChecklistOrder(bool refresh);
    // One item's part of the outline (detailed false) or of the detailed text (detailed true).
    virtual void WriteText(CTextOutput &out, bool detailed, int depth) const;
    virtual bool IsEqual(const CQVInfo &other) const;
    virtual void SetTypeLabel(const QString &text);
    // Stores the state; the tree shows items with a non-zero state with the second image set.
    void SetTreeImageState(int state);
    virtual int GetLeafWeight() const;
    virtual int CountLeaves() const;
    bool HasNoChildren() const { return m_children.IsEmpty(); }
    virtual bool GetColumnName(QString &text, int column) const;
    virtual bool GetColumnText(QString &text, int column) const;
    // 0 users, 1 tasks, 2 hazards, 3 sub-processes, -1 roots and plain items.
    virtual int GetLevel() const;
    virtual QString GetTypeLabel() const;
    virtual QString GetTypeName() const;

    const QString &GetName() const { return m_name; }
    // Renames the item and lets the tree show the new name.
    virtual void SetName(const QString &name);
    CQVInfo *GetParent() const { return m_parent; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    int GetIndex() const { return m_index; }
    int GetPositionMap() const { return m_positionMap; }

    // The bracketed dash-separated positions of the item and its ancestors ("1-2-3"); false for roots.
    bool GetNumber(QString &text) const;
    // The name, behind "[number] " while item numbering is on.
    QString GetLabel() const;
    // First child in displayed order whose name equals name without regard to case.
    CQVInfo *FindChildByName(const QString &name) const;
    // Deletes child; false (and nothing deleted) when it is not a child of this item.
    bool DeleteChild(CQVInfo *child);
    void DeleteChildren();
    void SortChildren(bool refresh);
    // Writes the subtree depth-first in displayed order.
    void WriteOutline(QIODevice &file, bool detailed) const;

    // Subtree walks, each visiting children from the last displayed one to the first.
    void RemoveEqualDescendants(const CQVInfo &item);
    void RefreshDescendantsOfType(int level);
    void SetStateOfMatchingItems(
        int level, const QString &typeLabel, const QString *name, const QString &newText, int state, bool freezeRedraw);

    // The tree that shows this item and the node it shows it in; the tree attaches and detaches.
    void AttachToTree(IQVTreeObserver *tree, quintptr node);
    void DetachFromTree();
    IQVTreeObserver *GetTree() const { return m_tree; }
    quintptr GetTreeNode() const { return m_treeNode; }
    bool IsShownInTree() const { return m_tree && m_treeNode; }

    // Numbers before the names in labels: on while the settings "NumberedItems" and
    // "NumberedItemsInAnalysis" both are; the workspace switches it.
    static void SetNumberingEnabled(bool on);
    static bool IsNumberingEnabled();

protected:
    // Set only while AddChild runs with syncState: a derived item that finds its checklist entry then
    // copies the entry's temporary flag into the low byte of its state.
    static bool IsAddingWithSync();
    void SetStateLowByte(quint8 value) { m_state = (m_state & ~0xFF) | value; }
    // A record read in legacy mode keeps its stored schema here, so that its item part (which then
    // carries no class record of its own) is not validated again.
    void SetRememberedSchema(int schema) { m_rememberedSchema = schema; }
    // Whether the archive is loading a legacy layout: base parts without class records or bags.
    static bool IsLegacyLoad(const CArchive &ar);

private:
    friend class CQVChildArray;

    // Appends child and makes this item its parent.
    CQVInfo *TakeChild(std::unique_ptr<CQVInfo> child);
    // Takes the child shown at logical position k out and deletes it, telling the tree first.
    void RemoveChildAt(int k);

    IQVTreeObserver *m_tree = nullptr;
    quintptr m_treeNode = 0;
    CQVInfo *m_parent = nullptr;
    QString m_name;
    CQVChildArray m_children;
    int m_state = 0;
    int m_index = 0;
    int m_positionMap = 0;
    mutable QString m_label;
    int m_rememberedSchema = -1;
};

// Item types by run-time class name: 0 product root, 1 process root, 2 sub-process, 3 user, 4 task,
// 5 hazard; -1 for any other class.
int GetItemTypeFromClassName(QStringView className);
int GetItemTypeFromClassName(const CRuntimeClass *runtimeClass);
// The display name of an item type, singular or plural; empty for -1.
QString GetItemTypeName(int type, bool plural);
QString GetItemTypeNameOf(const CQVInfo &item, bool plural);

// Reads an object reference that must be an analysis item (badClass otherwise); empty for a null
// reference. The clipboard paste reads its root this way.
std::unique_ptr<CQVInfo> ReadQVInfoPointer(CArchive &ar);
