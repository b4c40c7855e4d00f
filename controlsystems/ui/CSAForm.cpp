/*
 * Builds the form that page and dialog share for scoring control systems, and passes the user's
 * edits on to the CCSAEditor it was given. The constructor calls one builder for each area, and
 * each builder makes its controls, gives them ids and connects them. Simple fields write straight
 * into the editor's current record and then call RecordsEdited, unless m_filling says that code is
 * filling the form. The editor's mode decides what exists: the Alternative Method box and the
 * fourth factor list are made for the page alone, so code using them has to allow for the dialog.
 */
#include "controlsystems/ui/CSAForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controlsystems/CSAEditor.h"
#include "controlsystems/CSAStringIds.h"
#include "controlsystems/ui/RiskGraphView.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAInfo.h"
#include "core/records/CSASetList.h"
#include "core/services/StringTable.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"
#include "ui/ImageListManager.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Passed to LimitTyping through MakeEdit. NAME_LIMIT is for the name, TEXT_LIMIT for description,
// comments and person, and RESULT_LIMIT for the result, the results achieved and the source.
constexpr int NAME_LIMIT = 64;
constexpr int TEXT_LIMIT = 250;
constexpr int RESULT_LIMIT = 64;
constexpr int CHECK_IMAGES = 2;
constexpr unsigned HELP_MEANINGS = 40006;
// Index 0 belongs to factor 1. FACTOR_LABEL_IDS runs in parallel and must keep the same order and
// length; its last id does not follow on from the third, so the ids cannot be computed from the
// index.
const int FACTOR_IDS[] = {
    CCSAForm::IDC_FACTOR_1, CCSAForm::IDC_FACTOR_2, CCSAForm::IDC_FACTOR_3, CCSAForm::IDC_FACTOR_4};
const int FACTOR_LABEL_IDS[] = {1844, 1845, 1846, 1851};

QPushButton *MakeButton(QWidget *parent, const QString &text, int id)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a text
    // field could then press one of them.
    button->setAutoDefault(false);
    return button;
}

QLabel *MakeLabel(QWidget *parent, const QString &text, int id, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text, parent);
    // QLabel would otherwise guess the format and could read a text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    SetControlId(label, id);
    // With a buddy, the & letter in the label's text moves the focus to that control.
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

} // namespace

CCSAForm::CCSAForm(CCSAEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setObjectName(u"CSAForm"_s);
    // Made in reading order, which is the Tab order: groups, list, tabs, then the method at the right.
    QWidget *groupArea = BuildGroupArea();
    m_list = new CEmptyTextListCtrl(this);
    SetControlId(m_list, IDC_LIST);
    m_list->emptyText = LoadResString(IDS_EMPTY_LIST);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->SetShowSelAlways(true);
    m_list->InsertColumn(0, u"Name"_s);
    m_list->InsertColumn(1, u"Description"_s);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, m_list->fontMetrics().horizontalAdvance(u"Name"_s) * 3 + 24);
    m_list->SetImageList(GetImageListManager().GetImageList(CHECK_IMAGES), LVSIL_STATE);
    // Keeps about six lines of text visible when the form is low, since the tabs below claim a
    // fixed minimum of their own.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 6);
    m_create = MakeButton(this, u"Create Ne&w"_s, IDC_CREATE);
    m_delete = MakeButton(this, u"&Delete..."_s, IDC_DELETE);

    m_tabs = new QTabWidget(this);
    SetControlId(m_tabs, IDC_TABS);
    const bool page = editor.GetMode() == CCSAEditor::Mode::Page;
    // The order of the two addTab calls sets the tab indexes, which GENERAL_TAB and ASSESSMENT_TAB
    // have to match.
    m_tabs->addTab(BuildGeneralTab(), page ? u"   General   "_s : u"General"_s);
    m_tabs->addTab(BuildAssessmentTab(), page ? u"   Assessment   "_s : u"Assessment"_s);
    // The tabs are as high as the higher one needs, whichever is shown: the word-wrapped notes of General
    // would otherwise let the list above grow and shrink as the user goes from tab to tab.
    m_tabs->setMinimumHeight(m_tabs->sizeHint().height());
    auto *back = MakeButton(this, u"< &Back"_s, IDC_BACK);
    auto *next = MakeButton(this, u"Ne&xt >"_s, IDC_NEXT);
    connect(back, &QPushButton::clicked, this, [this] { ShowTab(GENERAL_TAB); });
    connect(next, &QPushButton::clicked, this, [this] { ShowTab(ASSESSMENT_TAB); });
    // Back and Next mirror the tab shown, so just one of them is enabled, also when the user
    // clicks a tab directly.
    connect(m_tabs, &QTabWidget::currentChanged, this, [back, next](int tab) {
        back->setEnabled(tab == ASSESSMENT_TAB);
        next->setEnabled(tab == GENERAL_TAB);
    });
    // The General tab was already current before the connection above was made, so no signal sets
    // this first state.
    back->setEnabled(false);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(m_create);
    listButtons->addWidget(m_delete);
    listButtons->addStretch(1);
    auto *stepButtons = new QHBoxLayout;
    stepButtons->addStretch(1);
    stepButtons->addWidget(back);
    stepButtons->addWidget(next);
    auto *left = new QVBoxLayout;
    left->addWidget(groupArea);
    left->addWidget(m_list, 1);
    left->addLayout(listButtons);
    left->addWidget(m_tabs);
    left->addLayout(stepButtons);

    auto *layout = new QHBoxLayout(this);
    // Left side and settings share the width 3 to 2.
    layout->addLayout(left, 3);
    layout->addWidget(BuildSettingsArea(), 2);

    // The selection, not the current row: a mouse press moves the current row before the selection, so
    // at that moment the selection still names the control system chosen before.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CCSAForm::OnListSelection);
    connect(m_list, &CCheckListCtrl::CheckToggled, this, &CCSAForm::OnChecksToggled);
    connect(m_create, &QPushButton::clicked, this, &CCSAForm::OnCreate);
    connect(m_delete, &QPushButton::clicked, this, &CCSAForm::OnDelete);
    // These fields come from BuildGeneralTab and BuildAssessmentTab, so this has to follow both.
    // With the filter installed, the form sees their events before the fields do.
    for (QLineEdit *edit : {m_name, m_description, m_comments, m_person, m_resultsAchieved, m_source})
        edit->installEventFilter(this);
    ShowTab(GENERAL_TAB);
}

QWidget *CCSAForm::BuildGroupArea()
{
    auto *area = new QWidget(this);
    m_groups = new QComboBox(area);
    SetControlId(m_groups, IDC_GROUP);
    m_groups->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Longer names are elided where the form has little room (a small screen beside a desktop panel);
    // with room the list grows with the form.
    m_groups->setMinimumContentsLength(12);
    m_groupLabel = MakeLabel(area, u"Control System &Group:"_s, IDC_GROUP_LABEL, m_groups);
    m_groupGuidance = MakeLabel(area,
        u"Choose a group to see and check its members, or All Assessments for every control system."_s,
        IDC_GROUP_GUIDANCE);
    m_groupGuidance->setWordWrap(true);
    m_addGroup = MakeButton(area, u"&Add..."_s, IDC_ADD_GROUP);
    m_renameGroup = MakeButton(area, u"Re&name..."_s, IDC_RENAME_GROUP);
    // "&Delete..." is the control system's, and the menu bar keeps L and E: the group's takes T.
    m_deleteGroup = MakeButton(area, u"Dele&te..."_s, IDC_DELETE_GROUP);
    // Under the buttons' row, however narrow the list of groups makes it: made after them, so Tab
    // reaches it after them.
    m_groupLink = new CHyperLink(m_editor.CurrentGroupHazardsText(), {}, area);
    SetControlId(m_groupLink, IDC_GROUP_LINK);
    m_groupLink->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_groupLabel, 0, 0);
    grid->addWidget(m_groups, 0, 1);
    grid->addWidget(m_addGroup, 0, 2);
    grid->addWidget(m_renameGroup, 0, 3);
    grid->addWidget(m_deleteGroup, 0, 4);
    grid->addWidget(m_groupGuidance, 1, 0, 1, 5);
    grid->addWidget(m_groupLink, 2, 1, 1, 4, Qt::AlignLeft);
    // The list of groups takes the spare width, and the label and buttons keep their natural size.
    grid->setColumnStretch(1, 1);

    // This signal also comes when code changes the index, unlike the activated signal used for the
    // method and factor lists, so OnGroupChosen can run while the list is being filled.
    connect(m_groups, &QComboBox::currentIndexChanged, this, &CCSAForm::OnGroupChosen);
    connect(m_addGroup, &QPushButton::clicked, this, &CCSAForm::OnAddGroup);
    connect(m_renameGroup, &QPushButton::clicked, this, &CCSAForm::OnRenameGroup);
    connect(m_deleteGroup, &QPushButton::clicked, this, &CCSAForm::OnDeleteGroup);
    connect(m_groupLink, &CHyperLink::linkClicked, this, [this] {
        // Id 0 stands for no current group, and a click then requests nothing.
        if (const qint32 id = m_editor.GetCurrentGroupId(); id != 0)
            Q_EMIT ShowHazardsRequested(id);
    });
    return area;
}

QLineEdit *CCSAForm::MakeEdit(QWidget *parent, int id, int limit)
{
    auto *edit = new QLineEdit(parent);
    SetControlId(edit, id);
    LimitTyping(edit, limit);
    return edit;
}

// Makes the General tab and ties its fields to the current control system. Changes are stored as
// they are typed; no later step applies them.
QWidget *CCSAForm::BuildGeneralTab()
{
    auto *tab = new QWidget(this);
    m_name = MakeEdit(tab, IDC_NAME, NAME_LIMIT);
    m_description = MakeEdit(tab, IDC_DESCRIPTION, TEXT_LIMIT);
    m_safetyFunctions = MakeButton(tab, u"Safety Funct&ions >>"_s, IDC_SAFETY_FUNCTIONS);

    auto *grid = new QGridLayout(tab);
    grid->addWidget(MakeLabel(tab, u"Na&me:"_s, 1905, m_name), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(MakeLabel(tab, u"Des&cription of the safety function:"_s, 1906, m_description), 1, 0);
    grid->addWidget(m_description, 1, 1);
    grid->addWidget(m_safetyFunctions, 1, 2);
    // The next free grid row: 2 in the dialog and 4 on the page, so the link and the note follow
    // without a gap in both.
    int row = 2;
    if (m_editor.GetMode() == CCSAEditor::Mode::Page) {
        m_alternativeMethod = new QCheckBox(u"Alternative Method"_s, tab);
        SetControlId(m_alternativeMethod, IDC_ALTERNATIVE_METHOD);
        auto *guidance = MakeLabel(
            tab, u"Check when the circuit is part of an alternative method for controlling hazardous energy."_s, 2029);
        guidance->setWordWrap(true);
        grid->addWidget(m_alternativeMethod, row, 1, 1, 2);
        grid->addWidget(guidance, row + 1, 1, 1, 2);
        row += 2;
        connect(m_alternativeMethod, &QCheckBox::toggled, this, [this](bool on) {
            // Setting the box from code emits toggled just as a click does. Without the m_filling
            // test, showing a record would count as editing it.
            if (m_filling || !m_editor.GetCurrent())
                return;
            m_editor.GetCurrent()->m_alternativeMethod = on ? 1 : 0;
            m_editor.RecordsEdited();
        });
    }
    m_directLink = new CHyperLink(m_editor.DirectHazardsText(), {}, tab);
    SetControlId(m_directLink, IDC_DIRECT_LINK);
    m_directLink->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    m_groupNote = MakeLabel(tab, m_editor.GroupHazardsNote(), IDC_GROUP_NOTE);
    m_groupNote->setWordWrap(true);
    grid->addWidget(m_directLink, row, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_groupNote, row + 1, 1, 1, 2);
    // The empty row below the note takes the spare height and keeps the fields together at the
    // top.
    grid->setRowStretch(row + 2, 1);
    grid->setColumnStretch(1, 1);

    // textEdited comes from the user's typing alone, never from setText.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_filling || !m_editor.GetCurrent())
            return;
        // The name goes through the editor instead of straight into the record as the other fields
        // do, and RecordsEdited is not called here.
        m_editor.SetName(text);
        // The row's text is replaced in place, so the list need not be rebuilt at each keystroke.
        // A negative row means there is none to update.
        if (const int row = CurrentRow(); row >= 0)
            m_list->SetItemText(row, 0, text);
        FitNameColumn();
    });
    // textChanged also reports text set by code, so a description put in that way is stored too as
    // long as m_filling is off.
    connect(m_description, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_filling || !m_editor.GetCurrent())
            return;
        m_editor.GetCurrent()->m_description = text;
        m_editor.RecordsEdited();
        if (const int row = CurrentRow(); row >= 0)
            m_list->SetItemText(row, 1, text);
    });
    connect(m_safetyFunctions, &QPushButton::clicked, this, &CCSAForm::OnSafetyFunctions);
    connect(m_directLink, &CHyperLink::linkClicked, this, [this] {
        // Id 0 stands for no current control system; the click then requests nothing.
        if (const qint32 id = m_editor.GetCurrentId(); id != 0)
            Q_EMIT ShowHazardsRequested(id);
    });
    return tab;
}

// Makes the scoring tab: a row of labels over a row of factor lists, with the result at the end of
// both, and the remaining fields in a grid of their own underneath. The factor lists are created
// empty.
QWidget *CCSAForm::BuildAssessmentTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    // The fourth list is needed for IEC 62061, which the dialog does not offer. In the dialog the
    // fourth entries of m_factors and m_factorLabels are not set here.
    const int factorLists = m_editor.GetMode() == CCSAEditor::Mode::Page ? 4 : 3;
    const QString dialogLabels[] = {u"Severity:"_s, u"Exposure:"_s, u"Avoidance / Probability:"_s};
    for (int k = 0; k < factorLists; ++k) {
        m_factors[size_t(k)] = new QComboBox(tab);
        SetControlId(m_factors[size_t(k)], FACTOR_IDS[k]);
        // Each method has its own levels: the list is as wide as the longest of the method shown.
        m_factors[size_t(k)]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        grid->setColumnStretch(k, 1);
        m_factorLabels[size_t(k)] =
            MakeLabel(tab, k < 3 ? dialogLabels[k] : u"N/A"_s, FACTOR_LABEL_IDS[k], m_factors[size_t(k)]);
        grid->addWidget(m_factorLabels[size_t(k)], 0, k);
        grid->addWidget(m_factors[size_t(k)], 1, k);
        // Factors count from 1, as in CSAMethods, while the arrays count from 0: the list at index
        // 2 reports factor 3. The lambda keeps its own copy of the number.
        const int factor = k + 1;
        // activated is emitted for a choice by the user and not for changes from code, so filling
        // the lists does not score anything.
        connect(m_factors[size_t(k)], &QComboBox::activated, this, [this, factor] { OnFactorChosen(factor); });
    }
    m_result = MakeEdit(tab, IDC_RESULT, RESULT_LIMIT);
    // Read-only instead of disabled, so the result can still be selected and copied.
    m_result->setReadOnly(true);
    SetReadOnlyLook(m_result);
    m_resultLabel = MakeLabel(tab, u"Design Specification"_s, IDC_RESULT_LABEL, m_result);
    grid->addWidget(m_resultLabel, 0, factorLists);
    grid->addWidget(m_result, 1, factorLists);

    m_comments = MakeEdit(tab, IDC_COMMENTS, TEXT_LIMIT);
    m_person = MakeEdit(tab, IDC_PERSON, TEXT_LIMIT);
    m_resultsAchieved = MakeEdit(tab, IDC_RESULTS_ACHIEVED, RESULT_LIMIT);
    m_source = MakeEdit(tab, IDC_SOURCE, RESULT_LIMIT);
    m_status = new QComboBox(tab);
    SetControlId(m_status, IDC_STATUS);
    // The order is the stored value: the handler below writes the chosen index into m_status, so
    // Red is 0 and Green is 2. Moving or inserting an entry would change what existing records
    // say.
    m_status->addItems({u"Red"_s, u"Yellow"_s, u"Green"_s, u"Other"_s});
    m_clear = MakeButton(tab, u"Clear"_s, IDC_CLEAR);

    // One column for each factor list and one for the result: 5 on the page and 4 in the dialog.
    // The grid of fields below spans them all.
    const int columns = factorLists + 1;
    auto *fields = new QGridLayout;
    fields->addWidget(MakeLabel(tab, u"Co&mments:"_s, 1908, m_comments), 0, 0);
    fields->addWidget(m_comments, 0, 1, 1, 3);
    fields->addWidget(MakeLabel(tab, u"&Person Responsible:"_s, 1909, m_person), 1, 0);
    fields->addWidget(m_person, 1, 1, 1, 3);
    fields->addWidget(MakeLabel(tab, u"Results Ach&ieved:"_s, 1910, m_resultsAchieved), 2, 0);
    fields->addWidget(m_resultsAchieved, 2, 1);
    fields->addWidget(MakeLabel(tab, u"Sour&ce:"_s, 1911, m_source), 2, 2);
    fields->addWidget(m_source, 2, 3);
    fields->addWidget(MakeLabel(tab, u"Stat&us:"_s, 1912, m_status), 3, 0);
    fields->addWidget(m_status, 3, 1);
    fields->addWidget(m_clear, 3, 3, Qt::AlignRight);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    grid->addLayout(fields, 2, 0, 1, columns);
    grid->setRowStretch(3, 1);

    // These four differ just in the control and the record field, so a pointer to member lets them
    // share one handler. A further text field needs its own pair here, or its text would not be
    // stored.
    const std::pair<QLineEdit *, QString CCSAInfo::*> texts[] = {{m_comments, &CCSAInfo::m_comments},
        {m_person, &CCSAInfo::m_person},
        {m_resultsAchieved, &CCSAInfo::m_resultsAchieved},
        {m_source, &CCSAInfo::m_source}};
    for (const auto &[edit, field] : texts) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
            if (m_filling || !m_editor.GetCurrent())
                return;
            m_editor.GetCurrent()->*field = text;
            m_editor.RecordsEdited();
        });
    }
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        if (m_filling || !m_editor.GetCurrent())
            return;
        m_editor.GetCurrent()->m_status = index;
        m_editor.RecordsEdited();
    });
    connect(m_clear, &QPushButton::clicked, this, &CCSAForm::OnClear);
    return tab;
}

// Makes the right-hand side: the choice of method, the framed picture and the help link. It runs
// last of the builders, which puts its controls at the end of the Tab order.
QWidget *CCSAForm::BuildSettingsArea()
{
    auto *area = new QWidget(this);
    auto *settings = new QGroupBox(u"Settings"_s, area);
    SetControlId(settings, IDC_SETTINGS);
    m_methods = new QComboBox(settings);
    SetControlId(m_methods, IDC_METHOD);
    // The label above the list leaves the list the group's whole width: a method reads whole.
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addWidget(MakeLabel(settings, u"Required Control S&ystem:"_s, 1834, m_methods));
    settingsLayout->addWidget(m_methods);
    // Says why the factor lists are empty while the analysis's method is one the dialog does not offer.
    m_keptMethodNote = MakeLabel(settings, {}, IDC_KEPT_METHOD_NOTE);
    m_keptMethodNote->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the group box is no taller until the note is
    // shown.
    m_keptMethodNote->hide();
    settingsLayout->addWidget(m_keptMethodNote);

    auto *frame = new QGroupBox(area);
    SetControlId(frame, IDC_PICTURE_FRAME);
    m_picture = new CRiskGraphView(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(15, 15, 15, 15);
    frameLayout->addWidget(m_picture);
    // Just the page's link mentions SIL, because the dialog's methods stop before IEC 62061.
    const bool page = m_editor.GetMode() == CCSAEditor::Mode::Page;
    auto *meaning = new CHyperLink(page ? u"What do Categories, SIL and Performance Levels mean?"_s
                                        : u"What do Categories and Performance Levels mean?"_s,
        {},
        area);
    SetControlId(meaning, IDC_MEANING_LINK);
    meaning->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    connect(meaning, &CHyperLink::linkClicked, this, [] { GetHelpServices().OpenTopic(HELP_MEANINGS); });

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settings);
    // The stretch gives the picture all the spare height; the settings above and the link below
    // stay as high as they need.
    layout->addWidget(frame, 1);
    layout->addWidget(meaning, 0, Qt::AlignLeft);
    // Reacts to a choice by the user alone, so selecting the analysis's method from code is not
    // taken for a change of method.
    connect(m_methods, &QComboBox::activated, this, &CCSAForm::OnMethodChosen);
    return area;
}
