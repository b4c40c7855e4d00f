/*
 * Works out what the set-up wizard recommends and proposes for the chosen industries, and stores
 * the defaults it ends with. MarkRecommended and ProposeSetupDefault serve checklists and risk
 * scoring systems alike, with SetupListKind picking the fields of CIndustry to read.
 * StoreSetupDefaults comes last: it checks the chosen names against the library folder before it
 * touches the settings.
 */
#include "library/SetupChoices.h"

#include <QFileInfo>

#include <algorithm>

#include "base/LanguageText.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/Industry.h"
#include "library/LibraryPaths.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;

// Returns a reference into industry, so the result must not outlive it.
const QStringList &Recommended(const CIndustry &industry, SetupListKind kind)
{
    return kind == SetupListKind::Checklists ? industry.m_recommendedChecklists : industry.m_recommendedRiskSystems;
}

const QString &DefaultOf(const CIndustry &industry, SetupListKind kind)
{
    return kind == SetupListKind::Checklists ? industry.m_defaultChecklist : industry.m_defaultRiskSystem;
}

} // namespace

void CSetupChoices::Reset()
{
    selectedIndustries.clear();
    includeRecommendedChecklists = true;
    chosenChecklists.clear();
    includeRecommendedRiskSystems = true;
    chosenRiskSystems.clear();
    defaultChecklist.clear();
    defaultRiskSystem.clear();
}

QStringList IndustryNames(const std::vector<const CIndustry *> &industries)
{
    QStringList names;
    for (const CIndustry *industry : industries)
        names.append(industry->m_name);
    return names;
}

// Compares position by position: the same names in another order count as different. The size
// check keeps b[k] within range.
bool SameIndustryNames(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        if (a[k].compare(b[k], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

void SortSetupNames(QStringList &names)
{
    // Stable, so names that CompareText holds equal keep the order they came in.
    std::stable_sort(
        names.begin(), names.end(), [](const QString &a, const QString &b) { return CompareText(a, b) < 0; });
}

std::vector<bool> MarkRecommended(
    const std::vector<const CIndustry *> &industries, const QStringList &rows, SetupListKind kind)
{
    // One mark for each row, at the same index; without industries they all stay false.
    std::vector<bool> marks(size_t(rows.size()), false);
    for (const CIndustry *industry : industries) {
        if (industry->m_allIndustries) {
            std::fill(marks.begin(), marks.end(), true);
            return marks;
        }
        for (const QString &name : Recommended(*industry, kind)) {
            for (qsizetype row = 0; row < rows.size(); ++row) {
                if (name == u"*"_s || rows[row].compare(name, Qt::CaseInsensitive) == 0)
                    marks[size_t(row)] = true;
            }
        }
    }
    return marks;
}

QString ProposeSetupDefault(
    const std::vector<const CIndustry *> &industries, const QStringList &chosen, SetupListKind kind)
{
    for (const CIndustry *industry : industries) {
        const QString &name = DefaultOf(*industry, kind);
        // An industry whose default was not chosen is passed over, so a later industry can still
        // supply the proposal.
        if (chosen.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

int FindSetupDefaultEntry(const QStringList &entries, const QString &name)
{
    if (entries.isEmpty())
        return -1;
    if (name.isEmpty())
        return 0;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        if (entries[k].startsWith(name, Qt::CaseInsensitive))
            return int(k);
    }
    return 0;
}

bool StoreSetupDefaults(const CSetupChoices &choices, const QString &libraryFolder, QStringList *missing)
{
    CSettingsStore &settings = GetSettingsStore();
    bool stored = true;
    // Besides answering, this records the failure: stored turns false for an empty name too, but
    // only a real name goes into missing.
    auto present = [&](const QString &file) {
        const bool found = !file.isEmpty() && QFileInfo(GetLibraryFilePath(file, libraryFolder)).isFile();
        if (!found) {
            stored = false;
            if (missing && !file.isEmpty())
                missing->append(file);
        }
        return found;
    };
    // An empty choice skips the title function and stays empty, which present then refuses.
    const QString checklist =
        choices.defaultChecklist.isEmpty() ? QString() : GetChecklistFileTitle(choices.defaultChecklist, true);
    if (present(checklist)) {
        settings.SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &checklist);
        // Marked only after the setting holds the new name, so that a reload finds it.
        GetActiveChecklist().SetReloadPending();
    }
    const QString riskSystem =
        choices.defaultRiskSystem.isEmpty() ? QString() : GetRiskSystemFileTitle(choices.defaultRiskSystem, true);
    // Checked independently of the checklist: one default can be stored although the other was
    // not.
    if (present(riskSystem))
        settings.SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &riskSystem);
    return stored;
}
