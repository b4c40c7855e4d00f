#pragma once

#include <memory>
#include <vector>

class CArchive;
class CQVInfo;

// The owned children of an analysis item. Children are kept in stored (physical) order; the displayed
// (logical) order may differ once the workspace has sorted its tree and recorded where each child is
// shown (SetIndexMap). Each child carries its logical position (its index, shown as its number) and
// one entry of the map from logical to physical positions. While auto-index is on, both orders agree.
class CQVChildArray
{
public:
    CQVChildArray();
    ~CQVChildArray();
    CQVChildArray(const CQVChildArray &) = delete;
    CQVChildArray &operator=(const CQVChildArray &) = delete;

    int GetSize() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // The child shown at logical position k; null when k (or the map entry behind it) is out of range.
    CQVInfo *GetAt(int k) const;
    // The child stored at physical position p; null when out of range.
    CQVInfo *GetAtPhysical(int p) const;
    // Logical position of child, -1 when it is not held here.
    int FindLogical(const CQVInfo *child) const;

    // Appends child at the end of the stored order; its index and map entry become its position.
    int Append(std::unique_ptr<CQVInfo> child);
    // Removes the child shown at logical position k and hands it back (null when out of range).
    std::unique_ptr<CQVInfo> RemoveAt(int k);
    // Deletes every child, first to last.
    void DeleteAll();

    // The child at physical position p is shown at logical position k. Switches auto-index off.
    void SetIndexMap(int p, int k);
    void SetAutoIndex(bool on);
    bool IsAutoIndex() const { return m_autoIndex; }

    // The children in stored order: a count, then one object reference per child. Loading drops null
    // references and second references to one object, and switches auto-index on.
    void Serialize(CArchive &ar);

    // Reorders the stored children by a stable sort on keys (one per physical position) and switches
    // auto-index on.
    void StableSortByKeys(const std::vector<int> &keys);

private:
    void Reindex();

    std::vector<std::unique_ptr<CQVInfo>> m_items;
    bool m_autoIndex = true;
};
