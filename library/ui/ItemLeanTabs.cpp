/*
 * Builds and checks the two-page form used to enter a sub-process. BuildItemLeanTabs creates the
 * controls and returns pointers to them in a plain struct, which the other two functions take. The
 * lean page starts outside the tab control, and AddLeanTabWhenEnabled must run afterwards to label
 * the values and, if the setting allows, to add the page. CheckLeanItem is for the moment of
 * accepting and leads the user to the field that was refused. A small event filter on each value
 * edit supplies a zero when an empty one gains the focus.
 */
#include "library/ui/ItemLeanTabs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/records/LeanValues.h"
#include "core/records/SubProcessData.h"
#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageListManager.h"
#include "ui/MaskedEdit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_LEAN_ENABLED = 77;
constexpr int ITEM_IMAGE_LIST = 0;
// Added to a sub-process type to get its picture in the image list: type 0 shows image 6, type 2
// shows image 8.
constexpr int SUB_PROCESS_IMAGE_BASE = 6;
constexpr int DROP_DOWN_ITEMS = 10;

QLabel *AddLabel(const QString &text, int id, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    SetControlId(label, id);
    return label;
}

} // namespace

// The edit is the parent, so the filter is deleted together with it and m_edit stays valid for the
// filter's whole life. Construction also installs the filter, which is why BuildItemLeanTabs can
// drop the pointer that new returns.
CZeroValueOnFocus::CZeroValueOnFocus(CMaskedEdit *edit, int n, ZeroValueSelection selection)
    : QObject(edit)
    , m_edit(edit)
    , m_n(n)
    , m_selection(selection)
{
    edit->installEventFilter(this);
}

bool CZeroValueOnFocus::eventFilter(QObject *watched, QEvent *event)
{
    // Only an empty edit is filled, so text the user has typed survives leaving the field and
    // coming back.
    if (watched == m_edit && event->type() == QEvent::FocusIn && m_edit->text().isEmpty()) {
        QString zero;
        FormatZeroLeanValue(m_n, zero);
        m_edit->setText(zero);
        // The edit places its own caret and selection as it takes the focus: ours come after.
        QTimer::singleShot(0, m_edit, [edit = m_edit, selection = m_selection] {
            if (selection == ZeroValueSelection::WholeText)
                edit->selectAll();
            else
                edit->setCursorPosition(0);
        });
    }
    // The event is passed on even after a fill; returning true would keep the focus event from the
    // edit itself.
    return false;
}

SItemLeanTabs BuildItemLeanTabs(QWidget *parent,
    QVBoxLayout *layout,
    const SItemFormOptions &options,
    bool quickAddNote,
    ZeroValueSelection zeroSelection)
{
    using namespace ItemLeanIds;
    SItemLeanTabs tabs;
    tabs.tabs = new QTabWidget(parent);
    SetControlId(tabs.tabs, IDC_TABS);
    layout->addWidget(tabs.tabs);

    auto *properties = new QWidget(tabs.tabs);
    auto *propertiesLayout = new QVBoxLayout(properties);
    tabs.fields = BuildItemForm(properties, propertiesLayout, options);
    propertiesLayout->addStretch(1);
    tabs.tabs->addTab(properties, u"Properties"_s);

    // The page is owned by the dialog and hidden until it becomes a tab. Without the parent it
    // would have no owner when lean analysis is off, and without the hide it could appear loose on
    // top of the dialog. addTab later moves it into the tab control.
    tabs.leanPage = new QWidget(parent);
    tabs.leanPage->hide();
    auto *grid = new QGridLayout(tabs.leanPage);
    grid->setColumnStretch(1, 1);

    tabs.type = new CImageComboBox(tabs.leanPage);
    SetControlId(tabs.type, IDC_TYPE);
    tabs.type->SetImageList(GetImageListManager().GetImageList(ITEM_IMAGE_LIST), false);
    // Types are added in ascending order from 0, so an item's index in the combo box is the type
    // itself. The sub-process dialog relies on this when it reads and sets currentIndex; sorting
    // or skipping entries would break it.
    for (int type = 0; type < SUB_PROCESS_TYPE_COUNT; ++type) {
        QString name;
        GetSubProcessTypeName(type, name);
        tabs.type->AddItem(name, type + SUB_PROCESS_IMAGE_BASE);
    }
    SetComboDropHeight(tabs.type, DROP_DOWN_ITEMS);
    auto *typeLabel = AddLabel(u"&Type:"_s, IDC_TYPE_LABEL, tabs.leanPage);
    typeLabel->setBuddy(tabs.type);

    tabs.value1 = new CMaskedEdit(tabs.leanPage);
    SetControlId(tabs.value1, IDC_VALUE1);
    tabs.value1->SetSeparatorMode(2);
    tabs.value2 = new CMaskedEdit(tabs.leanPage);
    SetControlId(tabs.value2, IDC_VALUE2);
    // Read once, while the form is built: a change of the configuration takes effect only in the
    // next form.
    tabs.value2->SetSeparatorMode(IsLeanTimeValue(2) ? 2 : 1);
    new CZeroValueOnFocus(tabs.value1, 1, zeroSelection);
    new CZeroValueOnFocus(tabs.value2, 2, zeroSelection);
    // Both value labels stay empty until AddLeanTabWhenEnabled writes their units.
    auto *value1Label = AddLabel(QString(), IDC_VALUE1_LABEL, tabs.leanPage);
    auto *value2Label = AddLabel(QString(), IDC_VALUE2_LABEL, tabs.leanPage);
    value1Label->setBuddy(tabs.value1);
    value2Label->setBuddy(tabs.value2);

    tabs.completion = new QComboBox(tabs.leanPage);
    SetControlId(tabs.completion, IDC_COMPLETION);
    QStringList completions;
    GetCompletionTexts(completions);
    tabs.completion->addItems(completions);
    SetComboDropHeight(tabs.completion, DROP_DOWN_ITEMS);
    auto *completionLabel = AddLabel(u"Completion %:"_s, IDC_COMPLETION_LABEL, tabs.leanPage);
    completionLabel->setBuddy(tabs.completion);

    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(tabs.type, 0, 1);
    grid->addWidget(value1Label, 1, 0);
    grid->addWidget(tabs.value1, 1, 1);
    grid->addWidget(value2Label, 2, 0);
    grid->addWidget(tabs.value2, 2, 1);
    grid->addWidget(completionLabel, 3, 0);
    grid->addWidget(tabs.completion, 3, 1);
    if (quickAddNote) {
        auto *note = AddLabel(u"Note: You can add sub-processes quickly by clicking on the Operations, Transport, "
                              "etc. icons below the grid and above the table.  "_s,
            IDC_QUICK_ADD_NOTE,
            tabs.leanPage);
        note->setWordWrap(true);
        grid->addWidget(note, 4, 0, 1, 2);
    }
    // Row 5 is empty and takes the spare height, which keeps the fields and the note in rows 0 to
    // 4 together at the top.
    grid->setRowStretch(5, 1);
    return tabs;
}

bool AddLeanTabWhenEnabled(const SItemLeanTabs &tabs)
{
    for (int n : {1, 2}) {
        QString label;
        GetAnalysisUnitsLabel(n, label, false, true);
        // The struct holds no pointers to the labels, so they are looked up by control id under
        // the lean page. This works before the page is a tab, and the texts are set even when the
        // setting is off.
        if (auto *control = qobject_cast<QLabel *>(
                FindControlById(tabs.leanPage, n == 1 ? ItemLeanIds::IDC_VALUE1_LABEL : ItemLeanIds::IDC_VALUE2_LABEL)))
            control->setText(label + u':');
    }
    if (GetSettingsStore().GetNumber(SETTING_LEAN_ENABLED) == 0)
        return false;
    tabs.tabs->addTab(tabs.leanPage, u"Lean Analysis"_s);
    return true;
}

bool CheckLeanItem(const SItemLeanTabs &tabs, const QString &kept)
{
    if (!CheckItemName(tabs.fields, kept)) {
        // The page is brought to the front before the focus is set, because a field on a hidden
        // page cannot take the focus.
        tabs.tabs->setCurrentIndex(0);
        tabs.fields.name->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Value 1 is checked first and the first refusal ends the loop, so two bad values give one
    // message at a time. The values are parsed even when the lean page is not a tab.
    for (int n : {1, 2}) {
        CMaskedEdit *edit = n == 1 ? tabs.value1 : tabs.value2;
        if (ParseAnalysisValue(n, edit->text()))
            continue;
        QString message;
        FormatTimeFormatError(n, message);
        GetPromptService().MessageBox(message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        // The index is -1 when the page was not added; there is then no tab to turn to, and the
        // check still returns false.
        const int leanTab = tabs.tabs->indexOf(tabs.leanPage);
        if (leanTab >= 0) {
            tabs.tabs->setCurrentIndex(leanTab);
            edit->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    return true;
}
