#pragma once

#include <vector>

class CQVInfo;

// The order in which the grid shows the children of an analysis item: one row block per task, in the
// order the analyst sees the item tree.
class IAssessItemOrder
{
public:
    virtual ~IAssessItemOrder() = default;
    // Appends the children of parent, in order, to children.
    virtual void AppendChildren(const CQVInfo &parent, std::vector<CQVInfo *> &children) const = 0;
};

// The children by their numbers (logical positions): the stored order until the workspace records
// the order its tree shows.
class CNumberedItemOrder final : public IAssessItemOrder
{
public:
    void AppendChildren(const CQVInfo &parent, std::vector<CQVInfo *> &children) const override;
};
