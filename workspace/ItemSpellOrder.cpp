/*
 * Lists the texts to be spell-checked as pairs of item and field, and reads a pair's text on
 * demand. The pairs hold plain item pointers, so the items must outlive the list.
 */
#include "workspace/ItemSpellOrder.h"

#include <algorithm>

#include "core/records/HazardInfo.h"
#include "core/records/QVChildArray.h"
#include "core/records/SubProcessInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void AppendTexts(CQVInfo &item, std::vector<SItemSpellText> &order)
{
    order.push_back({&item, ItemSpellField::Name});
    if (dynamic_cast<CHazardInfo *>(&item))
        order.push_back({&item, ItemSpellField::Category});
    else if (dynamic_cast<CSubProcessInfo *>(&item))
        order.push_back({&item, ItemSpellField::Details});
}

// Two passes put all siblings before their descendants: for a root R with children A and B, and C
// below A, the order is R, A, B, C.
void AppendChildren(CQVInfo &parent, std::vector<SItemSpellText> &order)
{
    const CQVChildArray &children = parent.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k)
        AppendTexts(*children.GetAt(k), order);
    for (int k = 0; k < children.GetSize(); ++k)
        AppendChildren(*children.GetAt(k), order);
}

} // namespace

std::vector<SItemSpellText> ItemSpellOrder(CQVInfo &root, const CQVInfo *start)
{
    std::vector<SItemSpellText> order;
    AppendTexts(root, order);
    AppendChildren(root, order);
    // The name is the first text of an item, so the search lands there. With R, A, B and start B
    // the rotation gives B, R, A; a null start matches nothing and leaves R first.
    const auto first =
        std::find_if(order.begin(), order.end(), [start](const SItemSpellText &text) { return text.item == start; });
    if (first != order.end())
        std::rotate(order.begin(), first, order.end());
    return order;
}

QString GetItemSpellText(const SItemSpellText &text)
{
    switch (text.field) {
    case ItemSpellField::Category:
        return text.item->GetTypeLabel();
    case ItemSpellField::Details:
        // The cast relies on AppendTexts giving this field to sub-processes only.
        return static_cast<const CSubProcessInfo *>(text.item)->GetData().GetValue(u"Details"_s);
    case ItemSpellField::Name:
        break;
    }
    return text.item->GetName();
}
