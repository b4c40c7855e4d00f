#pragma once

#include <cstddef>

// The details panes under the assessment grid, by the pane group of the current column's column id.
namespace PaneGroup {
constexpr int NONE = 0;
constexpr int GENERAL_TASK = 1;
constexpr int HAZARD = 2;
constexpr int INITIAL_RISK = 3;
constexpr int INITIAL_SAFEGUARD = 4;
constexpr int RISK_REDUCTION = 5;
constexpr int FINAL_RISK = 6;
constexpr int FINAL_SAFEGUARD = 7;
constexpr int STATUS = 8;
constexpr int REFERENCES = 9;
constexpr int NAVIGATION = 10;
constexpr int SECTION_BAR = 11;
constexpr int CONTROL_SYSTEM = 12;
} // namespace PaneGroup

// How a pane control takes the keyboard.
namespace PaneEditKind {
// Not an edit: the Edit commands never reach it.
constexpr int NONE = -1;
// An edit: Enter and Escape do nothing in it.
constexpr int EDIT = 0;
// A control that needs Enter and Escape itself (a combo box).
constexpr int OWN_KEYS = 1;
} // namespace PaneEditKind

// One control of a details pane, as the pane's base enables, shows and hides it and routes the Edit
// commands and the keys to it.
struct PaneControlEntry
{
    int controlId = 0;
    // Enabled, disabled, shown and hidden with the pane's other managed controls.
    bool managed = false;
    bool cutAllowed = false;
    bool copyAllowed = false;
    bool pasteAllowed = false;
    int editKind = PaneEditKind::NONE;
};

// A pane's controls: a view of a static array of entries (empty for a pane without such controls).
class CPaneControlTable
{
public:
    constexpr CPaneControlTable() = default;
    template <std::size_t N>
    constexpr CPaneControlTable(const PaneControlEntry (&entries)[N])
        : m_entries(entries)
        , m_count(N)
    {
    }

    const PaneControlEntry *begin() const { return m_entries; }
    const PaneControlEntry *end() const { return m_entries + m_count; }
    std::size_t size() const { return m_count; }

private:
    const PaneControlEntry *m_entries = nullptr;
    std::size_t m_count = 0;
};

enum class PaneEditCommand
{
    Cut,
    Copy,
    Paste
};

// The entry of a control; null when the table has none.
const PaneControlEntry *FindPaneControl(const CPaneControlTable &table, int controlId);
// Whether the command is available while the control has the focus (false for a control not in the table).
bool IsPaneCommandAllowed(const PaneControlEntry *entry, PaneEditCommand command);
// Whether the command is sent to the control: an edit or a control with its own keys.
bool DoesPaneCommandReachControl(const PaneControlEntry *entry);
// Whether Enter and Escape go to the control rather than being kept from the pane.
bool PassesEnterKey(const PaneControlEntry *entry);
