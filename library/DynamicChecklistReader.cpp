// Reading a .qvd file into the lists, and the encoded values of hazards and sub-processes.
#include "library/DynamicChecklist.h"

#include <functional>

#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ChecklistDialogs.h"
#include "library/ChecklistNames.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Names the checklist as the active one again where the switch was made: in this run's override when
// there is one, else in the stored setting.
void RestoreActiveChecklistSetting(const QString &name)
{
    CSettingsStore &store = GetSettingsStore();
    QString overridden;
    const bool inMemory = store.FindOverride(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &overridden);
    store.SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &name, -1, inMemory);
}

// Every value is read through a buffer of this many characters, terminator included.
constexpr int VALUE_BUFFER = 512;
// Numbered runs bridge gaps of up to this many missing numbers.
constexpr int MAX_GAP = 5;

QString ReadValue(const CProfileFile &file, const QString &section, const QString &key)
{
    return file.GetString(section, key, QString(), VALUE_BUFFER);
}

// Walks the numbers of a run from 1: hit(n) tells whether number n is there. Returns one above the
// last number that was there (1 when none was).
int ReadRun(const std::function<bool(int)> &hit)
{
    int end = 1;
    int misses = 0;
    for (int number = 1;; ++number) {
        if (hit(number)) {
            misses = 0;
            end = number + 1;
        } else if (misses == MAX_GAP) {
            return end;
        } else {
            ++misses;
        }
    }
}

// What the loading box says while each part is read.
constexpr unsigned IDS_LOADING_USERS = 63783;
constexpr unsigned IDS_LOADING_DEFAULT_TASKS = 63784;
constexpr unsigned IDS_LOADING_USER_TASKS = 63785;
constexpr unsigned IDS_LOADING_ROBOTS = 63786;
constexpr unsigned IDS_LOADING_SUB_PROCESSES = 63787;
constexpr unsigned IDS_LOADING_HAZARDS = 63788;
constexpr unsigned IDS_LOADING_RISK_REDUCTION = 63789;
constexpr unsigned IDS_LOADING_SAFETY_FUNCTIONS = 63790;

// The loading box's bar through the parts read: the first stands at 0, each further one a step on.
class CLoadingSteps
{
public:
    explicit CLoadingSteps(IChecklistLoadingBox *box)
        : m_box(box)
    {
    }
    void Reading(unsigned messageId)
    {
        if (!m_box)
            return;
        m_box->SetMessage(LoadResString(messageId));
        m_box->SetPosition(++m_position);
    }

private:
    IChecklistLoadingBox *m_box;
    int m_position = -1;
};

QString UnescapeBars(const QString &text)
{
    QString out = text;
    out.replace(u"||"_s, u"|"_s);
    return out;
}

} // namespace

QString EscapeBars(const QString &text)
{
    QString out = text;
    out.replace(u'|', u"||"_s);
    return out;
}

qsizetype FindSingleBar(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] != u'|')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'|') {
            ++i; // a doubled bar is one bar of text
            continue;
        }
        if (i + 1 == text.size())
            return -1; // a bar that ends the text is text
        return i;
    }
    return -1;
}

bool CDynamicChecklist::Load(
    int mode, const QString &path, int parts, bool legacyProcessNames, bool legacyNames, bool userTasksNamedTasks)
{
    m_loadError.clear();
    const QString active = GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY);
    const bool switching = active.compare(m_activeName, Qt::CaseInsensitive) != 0;
    if (m_mode != 0 && mode == m_mode && m_pendingChanges == 0 && !m_reloadPending && !switching) {
        DropTemporaryEntries();
        return true;
    }
    // Rereading would drop changes that could not be written: keep the lists, and the checklist they
    // belong to active, so they never show under another checklist's name.
    if (m_mode != 0 && m_changedLists != 0 && !Save(&m_loadError)) {
        if (switching)
            RestoreActiveChecklistSetting(m_activeName);
        return false;
    }
    if (switching) {
        m_activeName = active;
        m_reloadPending = true;
    }

    m_reloadPending = false;
    if (!(parts & ChecklistParts::NO_PROGRESS))
        SetQuietLoading();
    const std::unique_ptr<IChecklistLoadingBox> box =
        IsQuietLoading() ? nullptr : GetChecklistDialogs().OpenLoadingBox();
    m_loading = true;
    m_filePath = path.isEmpty() ? GetActiveChecklistPath(m_activeName) : path;
    SetMode(mode, legacyProcessNames, legacyNames, userTasksNamedTasks);
    Clear();

    CProfileFile file;
    if (!m_filePath.isEmpty())
        file.Load(m_filePath); // a file that cannot be read lists as empty, and no save can overwrite it

    const SLibraryFileSecurity security = ReadLibraryFileSecurity(file);
    m_readOnly = security.readOnly;
    m_locked = security.locked;
    m_password = security.password;
    m_deleteSecurity = false;

    const int steps = m_mode == 3 ? 6 : 5;
    if (box)
        box->SetRange(steps);
    ReadLists(file, parts, legacyProcessNames, box.get());
    if (box)
        box->SetPosition(steps);
    m_loading = false;
    return true;
}

void CDynamicChecklist::ReadLists(
    const CProfileFile &file, int parts, bool legacyProcessNames, IChecklistLoadingBox *box)
{
    CLoadingSteps steps(box);
    const SChecklistNames &names = GetChecklistNames();
    using namespace ChecklistLists;
    bool tasksRepaired = false;
    std::array<bool, COUNT> categoriesRepaired{};

    if (parts & ChecklistParts::USERS) {
        steps.Reading(IDS_LOADING_USERS);
        ReadPlainRun(file, m_sections.users, names.user, USERS, AddItem(USERS, QString(), false));
    }
    if (parts & ChecklistParts::DEFAULT_TASKS) {
        steps.Reading(IDS_LOADING_DEFAULT_TASKS);
        ReadPlainRun(file, m_sections.tasks, names.task, TASKS, AddItem(TASKS, QString(), false));
    }
    if (parts & ChecklistParts::USER_TASKS) {
        steps.Reading(IDS_LOADING_USER_TASKS);
        const CChecklistItem *users = Item(USERS, QString());
        for (int i = 0; users && i < users->SubItems().Count(); ++i) {
            const QString &user = users->SubItems().At(i).GetName();
            const QString section = user + u'\\' + m_sections.tasks;
            const QString itemName = UserTaskItemName(user);
            if (!ReadValue(file, section, names.task + u'1').isEmpty()) {
                ReadPlainRun(file, section, names.task, TASKS, AddItem(TASKS, itemName, false));
            } else if (CopyItem(TASKS, QString(), itemName, false) >= 0) {
                tasksRepaired = true; // the user starts with the default tasks; the next save writes them
            }
        }
    }
    if ((parts & ChecklistParts::SUB_PROCESSES) && m_mode == 3) {
        steps.Reading(KeepsRobots(file) ? IDS_LOADING_ROBOTS : IDS_LOADING_SUB_PROCESSES);
        ReadSubProcesses(file, legacyProcessNames);
    }
    if (parts & ChecklistParts::HAZARDS) {
        steps.Reading(IDS_LOADING_HAZARDS);
        categoriesRepaired[HAZARDS] = ReadCategories(file, HAZARDS, names.hazardCategory, names.hazard, true);
    }
    if (parts & ChecklistParts::RISK_REDUCTION) {
        steps.Reading(IDS_LOADING_RISK_REDUCTION);
        categoriesRepaired[RISK_REDUCTION] =
            ReadCategories(file, RISK_REDUCTION, names.solutionCategory, names.solution, false);
    }
    if (parts & ChecklistParts::SAFETY_FUNCTIONS) {
        steps.Reading(IDS_LOADING_SAFETY_FUNCTIONS);
        categoriesRepaired[SAFETY_FUNCTIONS] =
            ReadCategories(file, SAFETY_FUNCTIONS, names.safetyFunctionCategory, names.safetyFunction, false);
    }

    ClearChangeBit(-1);
    // Repairs count as changes, unannounced, so that the next save writes the repaired file.
    if (tasksRepaired)
        NotifyChange(ChecklistChange::ADDED, TASKS, false, false);
    for (int list = 0; list < COUNT; ++list) {
        if (categoriesRepaired[size_t(list)])
            NotifyChange(ChecklistChange::ADDED, list, false, false);
    }
}

void CDynamicChecklist::ReadPlainRun(
    const CProfileFile &file, const QString &section, const QString &key, int list, int itemIndex)
{
    if (itemIndex < 0)
        return;
    ReadRun([&](int number) {
        const QString value = ReadValue(file, section, key + QString::number(number));
        if (value.isEmpty())
            return false;
        AddSubItemAt(list, itemIndex, value, false);
        return true;
    });
}

bool CDynamicChecklist::KeepsRobots(const CProfileFile &file) const
{
    const SChecklistNames &names = GetChecklistNames();
    return ReadValue(file, m_sections.subProcesses, names.subProcess + u'1').isEmpty()
        && !ReadValue(file, m_sections.robots, names.robot + u'1').isEmpty();
}

void CDynamicChecklist::ReadSubProcesses(const CProfileFile &file, bool legacyProcessNames)
{
    const SChecklistNames &names = GetChecklistNames();
    const bool robots = KeepsRobots(file);
    const QString &section = robots ? m_sections.robots : m_sections.subProcesses;
    const QString &key = robots ? names.robot : names.subProcess;
    const int itemIndex = AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);
    ReadRun([&](int number) {
        const QString numberedKey = key + QString::number(number);
        const QString value = ReadValue(file, section, numberedKey);
        if (value.isEmpty())
            return false;
        const int subIndex = ParseSubItemValue(ChecklistLists::SUB_PROCESSES, itemIndex, value);
        if (robots && subIndex >= 0) {
            if (legacyProcessNames) {
                // The oldest process dictionaries keep each robot's details in a section of its own.
                static const std::pair<QString, QString> fields[] = {{u"Cell"_s, u"Cell"_s},
                    {u"LocationId"_s, u"LocId"_s},
                    {u"Manufacturer"_s, u"Manufacturer"_s},
                    {u"Model"_s, u"Model"_s},
                    {u"Date"_s, u"Date"_s}};
                CChecklistSubItem &sub = m_lists[ChecklistLists::SUB_PROCESSES].At(itemIndex).SubItems().At(subIndex);
                for (const auto &[fileKey, attribute] : fields) {
                    const QString detail = ReadValue(file, numberedKey, fileKey);
                    if (!detail.isEmpty())
                        sub.SetAttribute(attribute, detail);
                }
            }
            FoldRobotDetails(subIndex);
        }
        return true;
    });
}

bool CDynamicChecklist::ReadCategories(
    const CProfileFile &file, int list, const QString &prefix, const QString &key, bool encoded)
{
    bool merged = false;
    const int end = ReadRun([&](int number) {
        const QString section = prefix + QString::number(number);
        const QString category = ReadValue(file, section, GetChecklistNames().name);
        if (category.isEmpty())
            return false;
        int itemIndex = FindItem(list, category);
        if (itemIndex >= 0)
            merged = true; // a second section of one category: its entries join the first
        else
            itemIndex = AddItem(list, category, false);
        ReadRun([&](int entry) {
            const QString value = ReadValue(file, section, key + QString::number(entry));
            if (value.isEmpty())
                return false;
            if (encoded)
                ParseSubItemValue(list, itemIndex, value);
            else
                AddSubItemAt(list, itemIndex, value, false);
            return true;
        });
        return true;
    });
    if (end > 1)
        m_categoryEnd[size_t(list)] = end;
    return merged;
}

int CDynamicChecklist::ParseSubItemValue(int list, int itemIndex, const QString &value)
{
    qsizetype bar = FindSingleBar(value);
    const QString name = UnescapeBars(bar < 0 ? value : value.left(bar));
    const int added = AddSubItemAt(list, itemIndex, name, false);
    if (added < 0)
        return IsValidList(list) && m_lists[size_t(list)].IsValidIndex(itemIndex)
            ? m_lists[size_t(list)].At(itemIndex).SubItems().Find(name)
            : -1;
    CChecklistSubItem &sub = m_lists[size_t(list)].At(itemIndex).SubItems().At(added);
    while (bar >= 0) {
        const qsizetype start = bar + 1;
        const qsizetype equals = value.indexOf(u'=', start);
        if (equals < 0)
            break;
        bar = FindSingleBar(value, equals + 1);
        const qsizetype valueEnd = bar < 0 ? value.size() : bar;
        sub.SetAttribute(value.mid(start, equals - start), UnescapeBars(value.mid(equals + 1, valueEnd - equals - 1)));
        NotifyChange(ChecklistChange::CHANGED, list, true, false);
    }
    return added;
}

void CDynamicChecklist::FoldRobotDetails(int subItemIndex)
{
    CChecklistItem *holder = Item(ChecklistLists::SUB_PROCESSES, QString());
    if (!holder || !holder->SubItems().IsValidIndex(subItemIndex))
        return;
    CChecklistSubItem &sub = holder->SubItems().At(subItemIndex);
    static const QString parts[] = {u"Cell"_s, u"LocId"_s, u"Manufacturer"_s, u"Model"_s, u"Date"_s};
    QStringList texts;
    bool any = false;
    for (const QString &part : parts) {
        if (const std::optional<QString> text = sub.GetAttribute(part)) {
            any = true;
            if (!text->isEmpty())
                texts.append(*text);
            sub.RemoveAttribute(part);
        }
    }
    // A robot without any of the five keeps the details it may already have.
    if (any)
        sub.SetAttribute(u"Details"_s, texts.join(u", "_s));
}
