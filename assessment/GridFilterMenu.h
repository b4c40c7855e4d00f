#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>
#include <vector>

#include "assessment/GridFilter.h"
#include "assessment/GridFilterCriteria.h"

// An entry of the filter menu, without any window: the page makes the real menu from it.
struct SFilterMenuItem
{
    enum class Type
    {
        Command,
        Separator,
        Popup,
        Note, // a disabled line telling of values the menu has no room for
    };
    Type type = Type::Command;
    QString text;
    int id = 0;
    bool checked = false;
    std::vector<SFilterMenuItem> items;
};

// A value chosen by its number (risk levels, control systems, photo sets): its label and the number
// the criterion stores.
struct SFilterChoice
{
    QString label;
    int value = 0;
};

// What the menu offers besides the gathered values.
struct SFilterMenuInputs
{
    QString riskTitle;
    // The risk levels by display position, valued by stored level index + 1.
    std::vector<SFilterChoice> levels;
    // Control-system groups then control systems, valued by id.
    std::vector<SFilterChoice> controlSystems;
    std::vector<SFilterChoice> photoSets;
    bool hasSubProcess = true;
    bool hasUser = true;
    bool hasTask = true;
    bool hasAltMethod = true;
    bool hasHazard = true;
    bool hasPerson = true;
    bool showFinal = true;
};

// The Grid Filter menu built for the current values and criteria. Every generated command is kept in
// a table with the criterion change it stands for, and each value list has its own range of ids: a
// list longer than its range shows the values that fit and a note of how many more there are, so a
// command never reaches another list's criterion.
class CGridFilterMenu
{
public:
    static constexpr int ID_ALL = 32857;
    static constexpr int ID_FILTER_MENU = 32943;
    static constexpr int ID_ADD_SELECTED = 32944;
    static constexpr int ID_FILTER_BY_SELECTED = 32945;
    static constexpr int ID_REMOVE_SELECTED = 32946;
    static constexpr int ID_CLEAR_FILTER = 32947;

    CGridFilterMenu(const SFilterValues &values, const CGridFilterCriteria &criteria, const SFilterMenuInputs &inputs);

    const SFilterMenuItem &Root() const { return m_root; }
    // Changes the criteria as the command chosen says; false for an id this menu does not have.
    bool Apply(int command, CGridFilterCriteria &criteria) const;

private:
    using Action = std::function<void(CGridFilterCriteria &)>;
    struct SRange
    {
        int first;
        int capacity;
    };

    // A popup: "&All", "&Unspecified" and the values from the range; all and unspecified are the
    // fixed commands of the kind.
    SFilterMenuItem TextPopup(const QString &title,
        quint32 kind,
        int allId,
        int unspecifiedId,
        const QStringList &values,
        SRange range,
        const CGridFilterCriteria &criteria);
    SFilterMenuItem ChoicePopup(const QString &title,
        quint32 kind,
        int allId,
        int unspecifiedId,
        const std::vector<SFilterChoice> &choices,
        SRange range,
        const CGridFilterCriteria &criteria);
    SFilterMenuItem HazardPopup(const std::vector<SFilterCategory> &categories, const CGridFilterCriteria &criteria);
    SFilterMenuItem StatusPopup(const CGridFilterCriteria &criteria);
    void AddFixed(int id, Action action) { m_actions.emplace(id, std::move(action)); }
    static SFilterMenuItem Command(const QString &text, int id, bool checked);
    static SFilterMenuItem Separator();
    static SFilterMenuItem MoreNote(qsizetype count);

    SFilterMenuItem m_root;
    std::unordered_map<int, Action> m_actions;
};

class CAssessmentGrid;

// The risk levels, control systems and photo sets of the grid's analysis and which value popups its
// columns allow.
SFilterMenuInputs FilterMenuInputsOf(const CAssessmentGrid &assess);
