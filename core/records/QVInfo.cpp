/*
 * Keeps one named item of an analysis tree together with the subtree it owns, and reports changes
 * to the tree that shows it. New children go through TakeChild into the child array, which numbers
 * them; SortChildren then orders them by the keys their virtual GetChecklistOrder returns.
 * GetLabel puts the name behind a number that GetNumber builds from the sibling positions along
 * the parent chain. Two process-wide flags steer this: one for numbering, one for adding with
 * sync. The tree is called only while the item has both a tree and a node.
 */
#include "core/records/QVInfo.h"

#include <QIODevice>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <iterator>
#include <vector>

#include "base/Codec.h"
#include "base/LanguageText.h"
#include "core/records/ObjectVersions.h"
#include "core/records/QVTreeObserver.h"
#include "core/records/TextOutput.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool g_numberingEnabled = false;
bool g_addingWithSync = false;

// The number texts come from the string table as printf formats ("%d"); loaded once, when the first
// item is made.
struct NumberTexts
{
    NumberTexts()
    {
        // The format filled with a marker shows what comes before and after the number, so that a
        // number is put together without filling the format again for every level.
        const QString marker(QChar(0xFFFF));
        const QString filled = FillPrintfFields(numberFormat, {marker});
        // A format that itself contains the marker cannot be split reliably, so it counts as not
        // found and GetNumber fills the format for every level instead.
        const qsizetype at = numberFormat.contains(marker) ? -1 : filled.indexOf(marker);
        splitFormat = at >= 0;
        if (splitFormat) {
            beforeNumber = filled.left(at);
            afterNumber = filled.mid(at + 1);
        }
    }

    // These four initialisers run before the constructor body, which already needs numberFormat.
    QString numberFormat = LoadResString(518);
    QString separator = LoadResString(519);
    QString open = LoadResString(520);
    QString close = LoadResString(521);
    bool splitFormat = false;
    QString beforeNumber;
    QString afterNumber;
};

const NumberTexts &GetNumberTexts()
{
    static const NumberTexts texts;
    return texts;
}

// Sets the process-wide adding flag for one AddChild, also when sorting throws.
class CAddingScope
{
public:
    explicit CAddingScope(bool on)
        : m_on(on)
    {
        // With on false the flag is left alone rather than cleared, so a nested scope without sync
        // does not end an outer one with it.
        if (m_on)
            g_addingWithSync = true;
    }
    ~CAddingScope()
    {
        if (m_on)
            g_addingWithSync = false;
    }
    CAddingScope(const CAddingScope &) = delete;
    CAddingScope &operator=(const CAddingScope &) = delete;

private:
    bool m_on;
};

void WriteSubtree(const CQVInfo &item, CTextOutput &out, bool detailed, int depth)
{
    item.WriteText(out, detailed, depth);
    const CQVChildArray &children = item.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        // The parent's text comes before its children's, each level one deeper; positions without
        // a child are passed over.
        if (const CQVInfo *child = children.GetAt(k))
            WriteSubtree(*child, out, detailed, depth + 1);
    }
}

} // namespace

IMPLEMENT_SERIAL(CQVInfo, CExObject, 1 | VERSIONABLE_SCHEMA);

CQVInfo::CQVInfo()
{
    GetNumberTexts();
}

CQVInfo::CQVInfo(const QString &name, int state)
    : m_name(name)
    , m_state(state)
{
    GetNumberTexts();
}

CQVInfo::~CQVInfo()
{
    // The tree is told first, while the name, parent and children can still be read. The derived
    // part is already gone here, so virtual calls on the item reach only the versions of this
    // class.
    if (IsShownInTree())
        m_tree->ItemDestroyed(*this);
    // Done explicitly so that the children go while all members of this item still exist.
    m_children.DeleteAll();
}

void CQVInfo::Serialize(CArchive &ar)
{
    int schema = m_rememberedSchema;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CQVInfo), schema);
    // A legacy record has neither the class record nor the bag, so reading them would consume the
    // bytes of the name.
    if (!IsLegacyLoad(ar)) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    if (ar.IsStoring()) {
        ar << m_name;
        m_children.Serialize(ar);
        return;
    }
    ar >> m_name;
    m_children.Serialize(ar);
    // Parent links are not stored and are set again here. No null check is needed, since loading
    // the array drops null references.
    for (int p = 0; p < m_children.GetSize(); ++p)
        m_children.GetAtPhysical(p)->m_parent = this;
}

bool CQVInfo::IsLegacyLoad(const CArchive &ar)
{
    // Storing is never legacy: items read from an old layout are written in the current one.
    return ar.IsLoading() && GetObjectVersions().IsLegacyMode();
}

bool CQVInfo::ConfirmDeselect()
{
    if (m_children.IsEmpty())
        return true;
    const CQVInfo *first = m_children.GetAt(0);
    // The displayed order can have a map entry out of range; the first stored child then names the
    // type. That one child's type stands for all children in the question.
    if (!first)
        first = m_children.GetAtPhysical(0);
    const QString text = FillPrintfFields(
        LoadResString(290), {GetItemTypeNameOf(*first, true), m_name, GetItemTypeNameOf(*this, false).toLower()});
    return GetPromptService().MessageBox(text, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        == PromptButtons::IDYES;
}

void CQVInfo::SetNumberingEnabled(bool on)
{
    g_numberingEnabled = on;
}

bool CQVInfo::IsNumberingEnabled()
{
    return g_numberingEnabled;
}

bool CQVInfo::IsAddingWithSync()
{
    return g_addingWithSync;
}

CQVInfo *CQVInfo::AddChild(std::unique_ptr<CQVInfo> child, bool syncState)
{
    // Must be in force before SortChildren, because the key query is where a derived item looks at
    // the flag.
    const CAddingScope adding(syncState);
    CQVInfo *added = TakeChild(std::move(child));
    // Sorting comes before ItemAdded so that the child already has its final position when its
    // node is inserted. A shown item's tree therefore gets ChildrenReordered before it hears of
    // the new child.
    SortChildren(false);
    if (IsShownInTree())
        m_tree->ItemAdded(*this, *added, true);
    return added;
}

CQVInfo *CQVInfo::AppendChild(std::unique_ptr<CQVInfo> child)
{
    CQVInfo *added = TakeChild(std::move(child));
    // The key is dropped; the call is made for its effect on the checklist. The child stays last
    // until SortChildren runs.
    added->GetChecklistOrder(false);
    if (IsShownInTree())
        m_tree->ItemAdded(*this, *added, true);
    return added;
}

CQVInfo *CQVInfo::TakeChild(std::unique_ptr<CQVInfo> child)
{
    // The raw pointer is taken before the move empties child. A null child is not allowed, since
    // Append writes to it.
    CQVInfo *added = child.get();
    m_children.Append(std::move(child));
    added->m_parent = this;
    return added;
}

int CQVInfo::GetChecklistOrder(bool)
{
    // Equal keys leave plain items in their stored order, because the sort is stable.
    return 0;
}

void CQVInfo::WriteText(CTextOutput &out, bool detailed, int depth) const
{
    // The base class has no detailed text; only the outline is written here.
    if (detailed)
        return;
    out.AppendRepeated(' ', 3 * depth);
    out.Append(m_name);
    out.Append('\n');
    QString columnName;
    QString text;
    // Columns count from 1 until GetColumnName returns false. The base version does so at once,
    // which leaves just the name line, indented by 6 spaces at depth 2.
    for (int column = 1; GetColumnName(columnName, column); ++column) {
        text.clear();
        GetColumnText(text, column);
        if (!text.isEmpty()) {
            out.AppendRepeated(' ', 3 * depth);
            out.AppendLine(columnName, text);
        }
    }
}

// Children, state and position do not count, so two items with different subtrees can be equal.
bool CQVInfo::IsEqual(const CQVInfo &other) const
{
    // Names and labels match as the checklist entries they tick do: without regard to case.
    return GetTypeName() == other.GetTypeName() && SameText(GetTypeLabel(), other.GetTypeLabel(), Qt::CaseInsensitive)
        && SameText(m_name, other.m_name, Qt::CaseInsensitive);
}

void CQVInfo::SetTypeLabel(const QString &) { }

// Unlike SetState, this also tells the tree.
void CQVInfo::SetTreeImageState(int state)
{
    m_state = state;
    if (IsShownInTree())
        m_tree->ItemImageChanged(*this);
}

int CQVInfo::GetLeafWeight() const
{
    return 1;
}

// Only the ends of the branches count: an item with one childless child and another holding three
// childless ones gives 4 when each weighs 1. Stored order will do, as a sum does not depend on
// order.
int CQVInfo::CountLeaves() const
{
    if (m_children.IsEmpty())
        return GetLeafWeight();
    int count = 0;
    for (int k = 0; k < m_children.GetSize(); ++k)
        count += m_children.GetAtPhysical(k)->CountLeaves();
    return count;
}

bool CQVInfo::GetColumnName(QString &, int) const
{
    return false;
}

bool CQVInfo::GetColumnText(QString &, int) const
{
    return false;
}

int CQVInfo::GetLevel() const
{
    // This value also ends the chain in GetNumber, so an item that keeps it has no number and is
    // left out of its descendants' numbers.
    return -1;
}

QString CQVInfo::GetTypeLabel() const
{
    return {};
}

QString CQVInfo::GetTypeName() const
{
    return {};
}

void CQVInfo::SetName(const QString &name)
{
    m_name = name;
    if (IsShownInTree())
        m_tree->ItemRenamed(*this);
}

// With the format "%d" and the separator "-", positions 0, 1 and 2 from the top down give "1-2-3".
// When there is no number, text comes back empty.
bool CQVInfo::GetNumber(QString &text) const
{
    text.clear();
    if (!m_parent || GetLevel() == -1)
        return false;
    // The numbered items from this one up, then their numbers from the top down into one text: the
    // same text as each level's number after its parent's, without a text per level.
    QVarLengthArray<const CQVInfo *, 16> chain;
    for (const CQVInfo *item = this; item->m_parent && item->GetLevel() != -1; item = item->m_parent)
        chain.append(item);
    const NumberTexts &texts = GetNumberTexts();
    // Put together where it costs no allocation, its digits written in place, and made into the
    // text once: a text of its own per level made numbering a large analysis mostly allocation.
    QVarLengthArray<char16_t, 64> built;
    auto append = [&built](QStringView part) { built.append(part.utf16(), part.size()); };
    // The chain was collected from the item upwards, so it is read backwards to start at the top.
    for (qsizetype k = chain.size() - 1; k >= 0; --k) {
        if (k != chain.size() - 1)
            append(texts.separator);
        if (texts.splitFormat) {
            // Enough for the widest value: ten digits and a sign.
            std::array<char16_t, 12> digits;
            auto end = digits.end();
            // Widened before adding 1, so that the largest int does not overflow.
            const qint64 value = qint64(chain[k]->m_index) + 1;
            const bool negative = value < 0;
            // Digits are written from the back: 12 puts down 2, then 1. The test on end lets a
            // value of 0 still produce one digit.
            for (quint64 rest = negative ? quint64(-value) : quint64(value); end == digits.end() || rest != 0;
                 rest /= 10)
                *--end = char16_t(u'0' + rest % 10);
            if (negative)
                *--end = u'-';
            append(texts.beforeNumber);
            built.append(end, digits.end() - end);
            append(texts.afterNumber);
        } else {
            append(FillPrintfFields(texts.numberFormat, {QString::number(chain[k]->m_index + 1)}));
        }
    }
    text = QString(reinterpret_cast<const QChar *>(built.data()), built.size());
    return true;
}

// The label is rebuilt on each call, so renaming, moving or switching the numbering needs no
// invalidation. An item without a number shows its bare name even while numbering is on.
QString CQVInfo::GetLabel() const
{
    QString number;
    if (g_numberingEnabled && GetNumber(number)) {
        const NumberTexts &texts = GetNumberTexts();
        m_label = FillPrintfFields(u"%s%s%s %s"_s, {texts.open, number, texts.close, m_name});
    } else {
        m_label = m_name;
    }
    return m_label;
}

CQVInfo *CQVInfo::FindChildByName(const QString &name) const
{
    for (int k = 0; k < m_children.GetSize(); ++k) {
        CQVInfo *child = m_children.GetAt(k);
        if (child && SameText(child->m_name, name, Qt::CaseInsensitive))
            return child;
    }
    return nullptr;
}

bool CQVInfo::DeleteChild(CQVInfo *child)
{
    const int k = m_children.FindLogical(child);
    if (k < 0)
        return false;
    RemoveChildAt(k);
    return true;
}

// The tree is told while the child is still in place and its position can be read. The pointer
// RemoveAt returns is dropped, which deletes the child with its subtree.
void CQVInfo::RemoveChildAt(int k)
{
    CQVInfo *child = m_children.GetAt(k);
    if (child && IsShownInTree())
        m_tree->ItemAboutToBeRemoved(*this, *child);
    m_children.RemoveAt(k);
}

void CQVInfo::DeleteChildren()
{
    if (IsShownInTree()) {
        // One by one, so that the tree hears of each child; from the back, so that the positions
        // still to be visited do not shift.
        for (int k = m_children.GetSize() - 1; k >= 0; --k)
            RemoveChildAt(k);
    }
    // Also takes children that a bad map entry kept out of reach above, and switches auto-index
    // back on.
    m_children.DeleteAll();
}

void CQVInfo::SortChildren(bool refresh)
{
    // Any displayed order set by the workspace is given up here; stored and displayed order agree
    // again while the keys are asked.
    m_children.SetAutoIndex(true);
    // Each key is asked once: a stable sort on them orders the children as comparing neighbours
    // again and again would, without recounting a checklist position at every comparison.
    std::vector<int> keys;
    keys.reserve(size_t(m_children.GetSize()));
    for (int p = 0; p < m_children.GetSize(); ++p)
        keys.push_back(m_children.GetAtPhysical(p)->GetChecklistOrder(refresh));
    m_children.StableSortByKeys(keys);
    if (IsShownInTree())
        m_tree->ChildrenReordered(*this);
}

void CQVInfo::WriteOutline(QIODevice &file, bool detailed) const
{
    CTextOutput out(file);
    WriteSubtree(*this, out, detailed, 0);
}

void CQVInfo::RemoveEqualDescendants(const CQVInfo &item)
{
    // Going backwards keeps the remaining positions valid when a child is removed.
    for (int k = m_children.GetSize() - 1; k >= 0; --k) {
        CQVInfo *child = m_children.GetAt(k);
        if (!child)
            continue;
        // The item compared with may itself lie in this subtree; it is kept, as the walk goes on
        // using it, but its descendants are searched. An equal child goes with its whole subtree.
        if (child != &item && child->IsEqual(item))
            RemoveChildAt(k);
        else
            child->RemoveEqualDescendants(item);
    }
}

void CQVInfo::RefreshDescendantsOfType(int level)
{
    for (int k = m_children.GetSize() - 1; k >= 0; --k) {
        CQVInfo *child = m_children.GetAt(k);
        if (!child)
            continue;
        if (child->GetLevel() == level)
            child->GetChecklistOrder(true);
        else
            child->RefreshDescendantsOfType(level);
    }
}

void CQVInfo::SetStateOfMatchingItems(
    int level, const QString &typeLabel, const QString *name, const QString &newText, int state, bool freezeRedraw)
{
    // Only the outermost call freezes the tree; the recursion passes false, so redrawing is not
    // switched on again halfway through the walk.
    const bool frozen = freezeRedraw && IsShownInTree();
    if (frozen)
        m_tree->SetRedraw(false);
    for (int k = m_children.GetSize() - 1; k >= 0; --k) {
        CQVInfo *child = m_children.GetAt(k);
        if (!child)
            continue;
        const bool kindMatches =
            child->GetLevel() == level && SameText(child->GetTypeLabel(), typeLabel, Qt::CaseInsensitive);
        // Without a name the type label is what changes, on each item of that kind; with a name
        // only items bearing it are renamed. Items changed here are not searched further down, the
        // others are.
        if (kindMatches && !name) {
            child->SetTypeLabel(newText);
            child->SetTreeImageState(state);
        } else if (kindMatches && SameText(child->m_name, *name, Qt::CaseInsensitive)) {
            child->SetName(newText);
            child->SetTreeImageState(state);
        } else {
            child->SetStateOfMatchingItems(level, typeLabel, name, newText, state, false);
        }
    }
    if (frozen)
        m_tree->SetRedraw(true);
}

void CQVInfo::AttachToTree(IQVTreeObserver *tree, quintptr node)
{
    m_tree = tree;
    m_treeNode = node;
}

// After this the item reports nothing more, not even its own destruction.
void CQVInfo::DetachFromTree()
{
    m_tree = nullptr;
    m_treeNode = 0;
}

int GetItemTypeFromClassName(QStringView className)
{
    // The position in this array is the type number and also selects the row in GetItemTypeName,
    // so both must keep the same order: "CUserInfo" is 3, which gives the strings 152 and 223.
    // These numbers differ from those of GetLevel.
    static const QStringView classes[] = {u"CProductAnalysisInfo",
        u"CProcessAnalysisInfo",
        u"CSubProcessInfo",
        u"CUserInfo",
        u"CTaskInfo",
        u"CHazardInfo"};
    for (int type = 0; type < int(std::size(classes)); ++type) {
        if (className == classes[type])
            return type;
    }
    return -1;
}

int GetItemTypeFromClassName(const CRuntimeClass *runtimeClass)
{
    return runtimeClass ? GetItemTypeFromClassName(QString::fromLatin1(runtimeClass->m_className)) : -1;
}

QString GetItemTypeName(int type, bool plural)
{
    struct Names
    {
        unsigned singular, plural;
    };
    static constexpr Names names[] = {{222, 227}, {215, 228}, {151, 226}, {152, 223}, {153, 224}, {154, 225}};
    if (type < 0 || type >= int(std::size(names)))
        return {};
    return LoadResString(plural ? names[type].plural : names[type].singular);
}

QString GetItemTypeNameOf(const CQVInfo &item, bool plural)
{
    // GetRuntimeClass gives the item's actual class, so a reference to the base is enough.
    return GetItemTypeName(GetItemTypeFromClassName(item.GetRuntimeClass()), plural);
}

std::unique_ptr<CQVInfo> ReadQVInfoPointer(CArchive &ar)
{
    return ReadOwnedObject<CQVInfo>(ar);
}
