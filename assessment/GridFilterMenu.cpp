/*
 * Builds the filter menu as a tree of items and, beside it, a map from command id to the change
 * that command makes to a criteria set. FilterMenuInputsOf reads the risk model, choice lists and
 * columns from the grid; the constructor turns these, the gathered values and the present criteria
 * into popups with their ticks. When a command is chosen, Apply looks its id up and runs the
 * stored change. An item and its action are registered separately under the same id, so a new
 * command needs both, and an id that no other command uses.
 */
#include "assessment/GridFilterMenu.h"

#include <algorithm>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "core/records/RiskModelBase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace K = GridFilterKind;

// The fixed "All" and "Unspecified" commands of each popup.
constexpr int ID_SUB_PROCESS_ALL = 32911, ID_SUB_PROCESS_NONE = 32912;
constexpr int ID_USER_ALL = 32913, ID_USER_NONE = 32914;
constexpr int ID_TASK_ALL = 32915, ID_TASK_NONE = 32916;
constexpr int ID_HAZARD_ALL = 32917, ID_HAZARD_NONE = 32918;
constexpr int ID_ALT_ALL = 33294, ID_ALT_NONE = 33295;
constexpr int ID_INITIAL_ALL = 32886, ID_INITIAL_NONE = 32887;
constexpr int ID_FINAL_ALL = 32885, ID_FINAL_NONE = 32888;
constexpr int ID_PERSON_ALL = 33200, ID_PERSON_NONE = 33201;
constexpr int ID_CONTROL_ALL = 33233, ID_CONTROL_NONE = 33234;
constexpr int ID_STATUS_ALL = 32884, ID_STATUS_NONE = 32889;
constexpr int ID_PHOTO_ALL = 33250, ID_PHOTO_NONE = 33251;
// Parallel to kNames in StatusPopup: entry k belongs to the stored status k + 1. The ids are not
// consecutive, so they are looked up here and not computed.
constexpr int kStatusIds[] = {32880, 32881, 32882, 32883, 32954};

} // namespace

SFilterMenuItem CGridFilterMenu::Command(const QString &text, int id, bool checked)
{
    SFilterMenuItem item;
    item.text = text;
    item.id = id;
    item.checked = checked;
    return item;
}

SFilterMenuItem CGridFilterMenu::Separator()
{
    SFilterMenuItem item;
    item.type = SFilterMenuItem::Type::Separator;
    return item;
}

// Stands in for entries that found no id in their range; count is how many were left out.
SFilterMenuItem CGridFilterMenu::MoreNote(qsizetype count)
{
    SFilterMenuItem item;
    item.type = SFilterMenuItem::Type::Note;
    item.text = u"%1 more..."_s.arg(count);
    return item;
}

CGridFilterMenu::CGridFilterMenu(
    const SFilterValues &values, const CGridFilterCriteria &criteria, const SFilterMenuInputs &inputs)
{
    m_root.type = SFilterMenuItem::Type::Popup;
    m_root.text = u"Grid Filter"_s;
    auto &items = m_root.items;
    // Ticked only with no kind set at all. Its action clears with the full mask, so the stored
    // values go too.
    items.push_back(Command(u"&All (Unfiltered Grid)"_s, ID_ALL, !criteria.HasAny()));
    AddFixed(ID_ALL, [](CGridFilterCriteria &c) { c.Clear(); });
    items.push_back(Separator());
    // The pair at the end of a popup's arguments gives the first id and the capacity: here 2000 to
    // 2999, then 3000 to 3999 for users, 4000 to 4949 for tasks and 4950 to 4999 for the
    // alternative method. Raising one of these capacities runs into the next range.
    if (inputs.hasSubProcess)
        items.push_back(TextPopup(u"Su&b-process"_s,
            K::SUB_PROCESS,
            ID_SUB_PROCESS_ALL,
            ID_SUB_PROCESS_NONE,
            values.subProcesses,
            {2000, 1000},
            criteria));
    if (inputs.hasUser)
        items.push_back(
            TextPopup(u"&User"_s, K::USER, ID_USER_ALL, ID_USER_NONE, values.users, {3000, 1000}, criteria));
    if (inputs.hasTask)
        items.push_back(TextPopup(u"&Task"_s, K::TASK, ID_TASK_ALL, ID_TASK_NONE, values.tasks, {4000, 950}, criteria));
    if (inputs.hasHazard)
        items.push_back(HazardPopup(values.categories, criteria));
    items.push_back(Separator());
    if (inputs.hasAltMethod)
        items.push_back(TextPopup(
            u"Alternative &Method"_s, K::ALT_METHOD, ID_ALT_ALL, ID_ALT_NONE, values.altMethods, {4950, 50}, criteria));
    items.push_back(Separator());
    items.push_back(ChoicePopup(u"&Initial %1"_s.arg(inputs.riskTitle),
        K::INITIAL_LEVEL,
        ID_INITIAL_ALL,
        ID_INITIAL_NONE,
        inputs.levels,
        {1000, 100},
        criteria));
    if (inputs.showFinal)
        items.push_back(ChoicePopup(u"&Final %1"_s.arg(inputs.riskTitle),
            K::FINAL_LEVEL,
            ID_FINAL_ALL,
            ID_FINAL_NONE,
            inputs.levels,
            {1100, 100},
            criteria));
    items.push_back(Separator());
    if (inputs.hasPerson)
        items.push_back(TextPopup(u"&Person Responsible"_s,
            K::PERSON,
            ID_PERSON_ALL,
            ID_PERSON_NONE,
            values.persons,
            {5000, 1000},
            criteria));
    items.push_back(ChoicePopup(u"&Control System"_s,
        K::CONTROL_SYSTEM,
        ID_CONTROL_ALL,
        ID_CONTROL_NONE,
        inputs.controlSystems,
        {7000, 500},
        criteria));
    items.push_back(StatusPopup(criteria));
    items.push_back(Separator());
    items.push_back(ChoicePopup(
        u"Ph&oto Set"_s, K::PHOTO_SET, ID_PHOTO_ALL, ID_PHOTO_NONE, inputs.photoSets, {8000, 500}, criteria));
}

SFilterMenuItem CGridFilterMenu::TextPopup(const QString &title,
    quint32 kind,
    int allId,
    int unspecifiedId,
    const QStringList &values,
    SRange range,
    const CGridFilterCriteria &criteria)
{
    SFilterMenuItem popup;
    popup.type = SFilterMenuItem::Type::Popup;
    popup.text = title;
    popup.checked = criteria.Has(kind);
    const QString chosen = criteria.GetText(kind);
    popup.items.push_back(Command(u"&All"_s, allId, !criteria.Has(kind)));
    popup.items.push_back(Separator());
    // An empty chosen text counts as unspecified only while the bit is up, since a kind that was
    // never set also reads as empty.
    popup.items.push_back(Command(u"&Unspecified"_s, unspecifiedId, criteria.Has(kind) && chosen.isEmpty()));
    popup.items.push_back(Separator());
    AddFixed(allId, [kind](CGridFilterCriteria &c) { c.Clear(kind); });
    // Not the same as clearing: Clear lowers the bit and lets any row pass this kind, while an
    // empty text with the bit up keeps only rows whose text is empty.
    AddFixed(unspecifiedId, [kind](CGridFilterCriteria &c) { c.SetText(kind, QString()); });
    // Starts true for an empty choice, so no listed value gets a tick then; after the first match
    // it also stops a second tick.
    bool checked = chosen.isEmpty();
    int listed = 0;
    for (const QString &value : values) {
        // "Unspecified" stands for the empty value.
        if (value.isEmpty())
            continue;
        if (listed == range.capacity) {
            // Empty texts are taken out of the count because they are not listed: 1205 values with
            // one empty and a capacity of 1000 leave 204.
            popup.items.push_back(MoreNote(values.size() - values.count(QString()) - listed));
            break;
        }
        // Ids count listed values, not positions in the list, so a skipped empty text leaves no
        // gap.
        const int id = range.first + listed++;
        const bool check = criteria.Has(kind) && !checked && value == chosen;
        checked = checked || check;
        popup.items.push_back(Command(value, id, check));
        // The lambda holds its own copy of the text, so the action still works after the value
        // lists have been refilled.
        AddFixed(id, [kind, value](CGridFilterCriteria &c) { c.SetText(kind, value); });
    }
    return popup;
}

SFilterMenuItem CGridFilterMenu::ChoicePopup(const QString &title,
    quint32 kind,
    int allId,
    int unspecifiedId,
    const std::vector<SFilterChoice> &choices,
    SRange range,
    const CGridFilterCriteria &criteria)
{
    SFilterMenuItem popup;
    popup.type = SFilterMenuItem::Type::Popup;
    popup.text = title;
    popup.checked = criteria.Has(kind);
    const int chosen = criteria.GetValue(kind);
    popup.items.push_back(Command(u"&All"_s, allId, !criteria.Has(kind)));
    popup.items.push_back(Separator());
    popup.items.push_back(Command(u"&Unspecified"_s, unspecifiedId, criteria.Has(kind) && chosen == 0));
    popup.items.push_back(Separator());
    AddFixed(allId, [kind](CGridFilterCriteria &c) { c.Clear(kind); });
    AddFixed(unspecifiedId, [kind](CGridFilterCriteria &c) { c.SetValue(kind, 0); });
    // Choices beyond the capacity get a note and no id: 120 levels in a range of 100 give 100
    // commands and a note for 20.
    const int shown = std::min(int(choices.size()), range.capacity);
    for (int k = 0; k < shown; ++k) {
        const SFilterChoice &choice = choices[size_t(k)];
        // The tick compares the choice's value, not its position, because the criteria store the
        // value; the id alone depends on the position.
        popup.items.push_back(Command(choice.label, range.first + k, criteria.Has(kind) && choice.value == chosen));
        AddFixed(range.first + k, [kind, value = choice.value](CGridFilterCriteria &c) { c.SetValue(kind, value); });
    }
    if (shown < int(choices.size()))
        popup.items.push_back(MoreNote(qsizetype(choices.size()) - shown));
    return popup;
}

SFilterMenuItem CGridFilterMenu::HazardPopup(
    const std::vector<SFilterCategory> &categories, const CGridFilterCriteria &criteria)
{
    // One range serves all categories, handing out ids in order. kEnd itself is the first id of
    // the control systems and is not given out here.
    constexpr int kFirst = 6000;
    constexpr int kEnd = 7000;
    const bool byHazard = criteria.Has(K::HAZARD);
    const bool byCategory = criteria.Has(K::CATEGORY);
    const QString category = criteria.GetText(K::CATEGORY);
    const QString hazard = criteria.GetText(K::HAZARD);
    SFilterMenuItem popup;
    popup.type = SFilterMenuItem::Type::Popup;
    popup.text = u"&Hazard"_s;
    popup.checked = byHazard || byCategory;
    popup.items.push_back(Command(u"&All"_s, ID_HAZARD_ALL, !popup.checked));
    popup.items.push_back(Separator());
    popup.items.push_back(Command(u"&Unspecified"_s, ID_HAZARD_NONE, byHazard && hazard.isEmpty()));
    popup.items.push_back(Separator());
    AddFixed(ID_HAZARD_ALL, [](CGridFilterCriteria &c) { c.Clear(K::HAZARD | K::CATEGORY); });
    AddFixed(ID_HAZARD_NONE, [](CGridFilterCriteria &c) { c.SetHazard(QString(), QString()); });
    const bool unspecified = byHazard && hazard.isEmpty();
    int next = kFirst;
    for (size_t k = 0; k < categories.size(); ++k) {
        const SFilterCategory &entry = categories[k];
        // A category needs its "All", a separator and one id per hazard; the ids run out of room at
        // the range's end, where the rest is noted.
        if (next + 2 > kEnd) {
            popup.items.push_back(MoreNote(qsizetype(categories.size() - k)));
            break;
        }
        // Unspecified stores an empty category too, so without the first test a category with an
        // empty name would be ticked along with it.
        const bool mine = !unspecified && (byHazard || byCategory) && entry.name == category;
        SFilterMenuItem sub;
        sub.type = SFilterMenuItem::Type::Popup;
        sub.text = entry.name;
        sub.checked = mine;
        sub.items.push_back(Command(u"&All"_s, next, mine && !byHazard));
        AddFixed(next, [name = entry.name](CGridFilterCriteria &c) {
            // The HAZARD bit has to go down after the category is set, or the filter would still
            // ask for the hazard chosen before.
            c.SetText(K::CATEGORY, name);
            c.Clear(K::HAZARD);
        });
        sub.items.push_back(Separator());
        // Leaves one id unused for the separator. A category starting at 6000 with three hazards
        // uses 6000 for its "All" and 6002 to 6004 for them, and the next category starts at 6005.
        next += 2;
        for (qsizetype h = 0; h < entry.hazards.size(); ++h) {
            // The category that runs out notes its remaining hazards; the check at the top of the
            // outer loop then stops it and notes the remaining categories.
            if (next == kEnd) {
                sub.items.push_back(MoreNote(entry.hazards.size() - h));
                break;
            }
            const QString &name = entry.hazards.at(h);
            sub.items.push_back(Command(name, next, mine && byHazard && name == hazard));
            AddFixed(next++, [category = entry.name, name](CGridFilterCriteria &c) { c.SetHazard(category, name); });
        }
        popup.items.push_back(std::move(sub));
    }
    return popup;
}

SFilterMenuItem CGridFilterMenu::StatusPopup(const CGridFilterCriteria &criteria)
{
    static const QString kNames[] = {u"&Complete"_s, u"&On-going"_s, u"&In-process"_s, u"&TBD"_s, u"Ac&tion Item"_s};
    const bool set = criteria.Has(K::STATUS);
    const int chosen = criteria.GetValue(K::STATUS);
    SFilterMenuItem popup;
    popup.type = SFilterMenuItem::Type::Popup;
    popup.text = u"&Status"_s;
    popup.checked = set;
    popup.items.push_back(Command(u"&All"_s, ID_STATUS_ALL, !set));
    popup.items.push_back(Separator());
    popup.items.push_back(Command(u"&Unspecified"_s, ID_STATUS_NONE, set && chosen == 0));
    popup.items.push_back(Separator());
    AddFixed(ID_STATUS_ALL, [](CGridFilterCriteria &c) { c.Clear(K::STATUS); });
    AddFixed(ID_STATUS_NONE, [](CGridFilterCriteria &c) { c.SetValue(K::STATUS, 0); });
    for (int k = 0; k < 5; ++k) {
        // Status k is held as k + 1: the first name, index 0, sets 1, so 0 stays free for
        // unspecified.
        popup.items.push_back(Command(kNames[k], kStatusIds[k], set && chosen == k + 1));
        AddFixed(kStatusIds[k], [k](CGridFilterCriteria &c) { c.SetValue(K::STATUS, k + 1); });
    }
    return popup;
}

// Changes only the criteria passed in; hiding the rows is left to CGridFilter::Apply. An id
// without an action leaves the criteria untouched and gives false.
bool CGridFilterMenu::Apply(int command, CGridFilterCriteria &criteria) const
{
    const auto action = m_actions.find(command);
    if (action == m_actions.end())
        return false;
    action->second(criteria);
    return true;
}

namespace {

constexpr int INFO_RISK_TITLE = 5;
constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_LEVEL_COUNT = 10;
constexpr int INFO_PREFIXED_LABEL = 11;

// The entries of a choice list's text after its actions, valued by what idAt gives for their index.
std::vector<SFilterChoice> ChoicesOf(const QString &choiceText, int actions, const std::function<int(int)> &idAt)
{
    std::vector<SFilterChoice> choices;
    // With two actions and five entries in all, the split gives six parts and indexes 2 to 4 are
    // kept; an empty text gives one part and no choices. The index passed to idAt counts the
    // actions too.
    const QStringList lines = choiceText.split(u'\n');
    // The text ends in a line break: the last line is empty.
    for (qsizetype k = actions; k + 1 < lines.size(); ++k)
        choices.push_back({lines.at(k), idAt(int(k))});
    return choices;
}

} // namespace

SFilterMenuInputs FilterMenuInputsOf(const CAssessmentGrid &assess)
{
    SFilterMenuInputs inputs;
    // Without a risk model the level list gets no entries, and the level popups then offer just
    // "All" and "Unspecified".
    if (const CRiskModelBase *model = assess.GetRiskModel()) {
        model->GetInfo(INFO_RISK_TITLE, 1, 0, 0, &inputs.riskTitle);
        const int count = model->GetInfo(INFO_LEVEL_COUNT, 1, 0, 0, nullptr);
        for (int position = 0; position < count; ++position) {
            // The label is read by position, but the name and the value go by level index, as the
            // two may differ. Index 0 becomes value 1, the same shift MatchHazard applies to a
            // computed level.
            const int index = model->GetLevelIndex(1, 0, position);
            QString label;
            QString name;
            model->GetInfo(INFO_PREFIXED_LABEL, 1, 0, position, &label);
            model->GetInfo(INFO_LEVEL_NAME, 1, 0, index, &name);
            // A system numbering its levels ("1 - ", "A - ") gives the menu that mnemonic.
            if (label != name)
                label.prepend(u'&');
            inputs.levels.push_back({label, index + 1});
        }
    }
    const CAssessChoiceLists &lists = assess.GetChoiceLists();
    inputs.controlSystems = ChoicesOf(lists.GetControlSystemChoiceText(),
        CAssessChoiceLists::CONTROL_SYSTEM_ACTIONS,
        [&lists](int k) { return lists.GetControlSystemIdAt(k); });
    inputs.photoSets = ChoicesOf(lists.GetPhotoSetChoiceText(), CAssessChoiceLists::PHOTO_ACTIONS, [&lists](int k) {
        return lists.GetPhotoSetIdAt(k);
    });
    // A position of 0 or less means the grid lacks the column, and its popup is then left out.
    inputs.hasSubProcess = assess.FindColumn(AssessColumn::SUB_PROCESS) > 0;
    inputs.hasUser = assess.FindColumn(AssessColumn::USER) > 0;
    inputs.hasTask = assess.FindColumn(AssessColumn::TASK) > 0;
    inputs.hasAltMethod = assess.FindColumn(AssessColumn::ALT_METHOD) > 0;
    inputs.hasHazard = assess.FindColumn(AssessColumn::HAZARD) > 0;
    inputs.hasPerson = assess.FindColumn(AssessColumn::PERSON) > 0;
    inputs.showFinal = assess.GetSettings().showPostAssessment;
    return inputs;
}
