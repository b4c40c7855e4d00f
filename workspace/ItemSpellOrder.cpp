#include "workspace/ItemSpellOrder.h"

#include <algorithm>

#include "core/records/QVChildArray.h"
#include "core/records/QVInfo.h"

namespace {

void AppendChildren(CQVInfo &parent, std::vector<CQVInfo *> &order)
{
    const CQVChildArray &children = parent.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k)
        order.push_back(children.GetAt(k));
    for (int k = 0; k < children.GetSize(); ++k)
        AppendChildren(*children.GetAt(k), order);
}

} // namespace

std::vector<CQVInfo *> ItemSpellOrder(CQVInfo &root, const CQVInfo *start)
{
    std::vector<CQVInfo *> order{&root};
    AppendChildren(root, order);
    const auto first = std::find(order.begin(), order.end(), start);
    if (first != order.end())
        std::rotate(order.begin(), first, order.end());
    return order;
}
