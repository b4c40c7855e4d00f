#include "assessment/AssessItemOrder.h"

#include "core/records/QVInfo.h"

void CNumberedItemOrder::AppendChildren(const CQVInfo &parent, std::vector<CQVInfo *> &children) const
{
    const CQVChildArray &array = parent.GetChildren();
    for (int k = 0; k < array.GetSize(); ++k) {
        if (CQVInfo *child = array.GetAt(k))
            children.push_back(child);
    }
}
