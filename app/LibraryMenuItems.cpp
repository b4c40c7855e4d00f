/*
 * Works out the name and marks of two menu items by trying sources in order and stopping at the
 * first that settles the matter. What the open analysis uses comes first; without it a stored
 * setting gives the name, which is compared with the object in memory before the catalogue is
 * searched. An empty optional goes back to the caller when no source gives a name.
 */
#include "app/LibraryMenuItems.h"

#include <QFileInfo>

#include "core/records/RiskModelBase.h"
#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "riskscoring/RiskModel.h"

namespace {

constexpr int SETTING_ACTIVE_DICTIONARY = 103;
constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
constexpr int INFO_NAME = 0;

std::optional<SLibraryMenuItem> LoadedChecklistItem(const CDynamicChecklist &checklist)
{
    // Named as the library names its checklists: without the ".qvd" extension.
    const QString name = CDynamicChecklist::StripChecklistExtension(QFileInfo(checklist.GetFilePath()).fileName());
    // A loaded checklist without a file path has an empty name and so gives no item.
    if (!checklist.IsLoaded() || name.isEmpty())
        return std::nullopt;
    return SLibraryMenuItem{name, checklist.IsReadOnly(), checklist.IsLocked()};
}

} // namespace

std::optional<SLibraryMenuItem> ChecklistDisplayItem(
    bool analysisOpen, const CDynamicChecklist &checklist, CLibraryCatalog &catalog)
{
    if (analysisOpen)
        return LoadedChecklistItem(checklist);
    const QString active = GetSettingsStore().GetText(SETTING_ACTIVE_DICTIONARY);
    // Once the names match, the catalogue is not consulted, even if the loaded checklist yields no
    // item.
    if (checklist.IsLoaded() && active.compare(checklist.GetActiveChecklistName(), Qt::CaseInsensitive) == 0)
        return LoadedChecklistItem(checklist);
    CChecklistFileEntry entry;
    if (active.isEmpty() || !catalog.FindChecklist(active, entry))
        return std::nullopt;
    return SLibraryMenuItem{entry.name, entry.readOnly, entry.locked};
}

std::optional<SLibraryMenuItem> RiskSystemDisplayItem(
    const CRiskModelBase *analysisSystem, const CRiskModel *currentSystem, CLibraryCatalog &catalog)
{
    if (analysisSystem) {
        SLibraryMenuItem item;
        analysisSystem->GetInfo(INFO_NAME, 0, 0, 0, &item.text);
        // A system that is not a CRiskModel keeps both marks false.
        if (const auto *system = dynamic_cast<const CRiskModel *>(analysisSystem)) {
            item.readOnly = system->IsReadOnly();
            item.locked = system->IsLocked();
        }
        return item;
    }
    QString name = GetSettingsStore().GetText(SETTING_DEFAULT_RISK_MODEL);
    // Only the last dot counts: "Plant.v2.abc" becomes "Plant.v2", and ".abc" becomes empty, which
    // gives no item.
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return std::nullopt;
    if (currentSystem && name.compare(currentSystem->GetName(), Qt::CaseInsensitive) == 0)
        return SLibraryMenuItem{name};
    CRiskSystemFileEntry entry;
    if (!catalog.FindRiskSystem(name, entry))
        return std::nullopt;
    // The text keeps the setting's spelling, whereas the checklist item takes the catalogue
    // entry's.
    return SLibraryMenuItem{name, entry.readOnly, entry.locked};
}
