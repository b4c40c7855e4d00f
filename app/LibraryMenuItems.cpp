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

std::optional<QString> LoadedChecklistText(const CDynamicChecklist &checklist)
{
    const QString name = QFileInfo(checklist.GetFilePath()).fileName();
    if (!checklist.IsLoaded() || name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

std::optional<QString> ChecklistDisplayText(
    bool analysisOpen, const CDynamicChecklist &checklist, CLibraryCatalog &catalog)
{
    if (analysisOpen)
        return LoadedChecklistText(checklist);
    const QString active = GetSettingsStore().GetText(SETTING_ACTIVE_DICTIONARY);
    if (checklist.IsLoaded() && active.compare(checklist.GetActiveChecklistName(), Qt::CaseInsensitive) == 0)
        return LoadedChecklistText(checklist);
    CChecklistFileEntry entry;
    if (active.isEmpty() || !catalog.FindChecklist(active, entry))
        return std::nullopt;
    return entry.name;
}

std::optional<QString> RiskSystemDisplayText(
    const CRiskModelBase *analysisSystem, const CRiskModel *currentSystem, CLibraryCatalog &catalog)
{
    if (analysisSystem) {
        QString name;
        analysisSystem->GetInfo(INFO_NAME, 0, 0, 0, &name);
        return name;
    }
    QString name = GetSettingsStore().GetText(SETTING_DEFAULT_RISK_MODEL);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return std::nullopt;
    if (currentSystem && name.compare(currentSystem->GetName(), Qt::CaseInsensitive) == 0)
        return name;
    CRiskSystemFileEntry entry;
    if (!catalog.FindRiskSystem(name, entry))
        return std::nullopt;
    return name;
}
