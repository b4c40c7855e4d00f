#include "core/services/ChangeNotification.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

struct SChangeEntry
{
    ChangeCallback callback;
    void *context;
    unsigned mask;
};

std::vector<SChangeEntry> &Entries()
{
    static std::vector<SChangeEntry> entries;
    return entries;
}

} // namespace

void RegisterChangeCallback(unsigned mask, ChangeCallback callback, void *context)
{
    Entries().push_back({callback, context, mask});
}

void UnregisterChangeCallback(unsigned, ChangeCallback callback, void *context)
{
    std::vector<SChangeEntry> &entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->callback == callback && it->context == context) {
            entries.erase(std::next(it).base());
            return;
        }
    }
}

void BroadcastChange(unsigned mask)
{
    const std::vector<SChangeEntry> &entries = Entries();
    // The count is taken at the start; the size is checked again so that a callback breaking the rule
    // and unregistering cannot make the walk read past the end.
    const std::size_t count = entries.size();
    for (std::size_t k = 0; k < count && k < entries.size(); ++k) {
        const SChangeEntry entry = entries[k];
        if (entry.mask & mask)
            entry.callback(mask, entry.context);
    }
}
