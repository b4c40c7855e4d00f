#pragma once

#include <QObject>

#include "library/ui/ItemForm.h"

class CImageComboBox;
class CMaskedEdit;
class QComboBox;
class QTabWidget;

// The two tabs of the sub-process dialogs: "Properties" with the item fields, and "Lean Analysis" with
// the type, the two lean values and the completion, which exists only while lean analysis is on
// (setting 77). The value edits take the user's locale separators: value 1 is a time; value 2 a
// time in the Work Time / Wait Time configuration and a distance otherwise.

namespace ItemLeanIds {
constexpr int IDC_TABS = 1218;
constexpr int IDC_TYPE = 1618;
constexpr int IDC_VALUE1 = 1619;
constexpr int IDC_VALUE2 = 1620;
constexpr int IDC_COMPLETION = 1621;
constexpr int IDC_VALUE1_LABEL = 1622;
constexpr int IDC_VALUE2_LABEL = 1623;
constexpr int IDC_TYPE_LABEL = 1624;
constexpr int IDC_COMPLETION_LABEL = 1625;
constexpr int IDC_QUICK_ADD_NOTE = 1698;
} // namespace ItemLeanIds

struct SItemLeanTabs
{
    QTabWidget *tabs = nullptr;
    SItemForm fields;
    QWidget *leanPage = nullptr;
    CImageComboBox *type = nullptr;
    CMaskedEdit *value1 = nullptr;
    CMaskedEdit *value2 = nullptr;
    QComboBox *completion = nullptr;
};

// How an empty value edit that gains the focus shows its zero value.
enum class ZeroValueSelection
{
    CaretAtStart,
    WholeText,
};

// Builds the tab control into layout; the Lean Analysis page is built but not added (ShowLeanTab).
// With quickAddNote the lean page carries the note on the quick-add icons.
SItemLeanTabs BuildItemLeanTabs(QWidget *parent,
    QVBoxLayout *layout,
    const SItemFormOptions &options,
    bool quickAddNote,
    ZeroValueSelection zeroSelection);

// Reads setting 77 and adds the Lean Analysis tab when it is on; returns whether it did. Fills the
// value labels with their units.
bool AddLeanTabWhenEnabled(const SItemLeanTabs &tabs);

// The name must pass CheckItemName (kept is the name the item has); then value 1 and value 2 must pass
// ParseAnalysisValue, else the message of the first refused one. False after a message, with the tab of
// the offending field shown and the focus on it.
bool CheckLeanItem(const SItemLeanTabs &tabs, const QString &kept = {});

// Fills an empty value edit with the zero of its kind when it gains the focus.
class CZeroValueOnFocus final : public QObject
{
public:
    CZeroValueOnFocus(CMaskedEdit *edit, int n, ZeroValueSelection selection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CMaskedEdit *m_edit;
    int m_n;
    ZeroValueSelection m_selection;
};
