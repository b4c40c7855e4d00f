#include "core/services/ChecklistService.h"

#include <atomic>

#include "core/services/ServiceSlot.h"

namespace {

// No checklist is loaded: nothing is found and nothing can be added. Items asking for their order get
// -1 and keep their stored order.
class CUnavailableChecklist final : public IDynamicChecklist
{
public:
    int FindItem(int, const QString &) const override { return -1; }
    int FindSubItem(int, const QString &, const QString &) const override { return -1; }
    int AddItem(int, const QString &, bool) override { return -1; }
    int AddSubItem(int, const QString &, const QString &, bool) override { return -1; }
    int CopyItem(int, const QString &, const QString &, bool) override { return -1; }
    // The flag outputs stay unwritten, so a caller has to initialise them before the call.
    int UpdateSubItem(int, const QString &, const QString &, quint8 *, quint8 *) override { return -1; }
    // False at once ends a caller's loop before its first pass, with position and name untouched.
    bool NextItemByMask(int, int &, QString &, quint8 *, int, int, quint8 *) const override { return false; }
    bool GetNext(int, int &, const QString &, QString &, quint8 *, int, int, quint8 *) const override { return false; }
    void SetMarkFlag(int, const QString &, const QString &, bool) override { }
    QString GetFirstName() const override { return {}; }
    bool GetSubItemAttribute(int, const QString &, const QString &, const QString &, QString &) const override
    {
        return false;
    }
    bool SetSubItemAttributeAt(int, const QString &, int, const QString &, const QString &) override { return false; }
};

CUnavailableChecklist g_unavailable;
// constinit demands initialisation at compile time, so static initialisers in other sources
// already find the slot set up.
constinit CServiceSlot<IDynamicChecklist> g_slot(g_unavailable);
std::atomic<quint64> g_generation{0};

} // namespace

IDynamicChecklist &GetDynamicChecklist()
{
    return g_slot.Get();
}

IDynamicChecklist *InstallDynamicChecklist(IDynamicChecklist *checklist)
{
    return g_slot.Install(checklist);
}

quint64 GetChecklistGeneration()
{
    // Compare for inequality with a remembered number; the size of the difference carries no
    // meaning.
    return g_generation.load();
}

void BumpChecklistGeneration()
{
    ++g_generation;
}
