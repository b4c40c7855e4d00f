/*
 * Edits the photo sets of an analysis directly in its records, with the list of sets on the left
 * and the chosen set's fields and photos on the right. The current set is held as an id and the
 * current photo as an index into that set. FillSets rebuilds the list, OnSetChosen loads a set
 * into the fields, and ShowPhoto and UpdateButtons bring the rest into line. RunOnSet wraps the
 * whole session: it opens the dialog, broadcasts once if the sets differ afterwards and returns
 * the set that was current at the end.
 */
#include "photos/PhotoManagementDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "base/LanguageText.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/services/ChangeNotification.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "photos/PhotoActions.h"
#include "photos/PhotoBrowse.h"
#include "photos/PhotoCanvas.h"
#include "photos/PhotoSetHazards.h"
#include "photos/PhotoStringIds.h"
#include "photos/PhotoViewDlg.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextDrawing.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int NAME_COLUMN = 0;
constexpr int DESCRIPTION_COLUMN = 1;
constexpr int LIST_CHARS = 36;

QPushButton *MakeButton(const QString &text, int id, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in the name or
    // description field would then press one of them.
    button->setAutoDefault(false);
    return button;
}

// A row outside the list, such as -1 for "not found", leaves the selection as it is. A real change
// emits selectionChanged at once, so OnSetChosen runs within this call unless m_filling is set.
void SelectRow(CListCtrlOD *list, int row)
{
    if (row < 0 || row >= list->GetItemCount())
        return;
    list->selectionModel()->setCurrentIndex(
        list->GetModel()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->EnsureVisible(row);
}

} // namespace

CPhotoManagementDlg::CPhotoManagementDlg(CAnalysisInfo &analysis, IPhotoAttachments &attachments, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_analysis(analysis)
    , m_attachments(attachments)
    , m_cache(attachments)
{
    setObjectName(u"PhotoManagementDlg"_s);
    setWindowTitle(u"Photo Management"_s);
    setSizeGripEnabled(true);

    m_sets = new CEmptyTextListCtrl(this);
    SetControlId(m_sets, IDC_SETS);
    m_sets->emptyText = LoadResString(IDS_NO_ITEMS);
    m_sets->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sets->InsertColumn(NAME_COLUMN, u"Name"_s);
    m_sets->InsertColumn(DESCRIPTION_COLUMN, u"Description"_s);
    m_sets->setMinimumWidth(CharsWidth(m_sets, LIST_CHARS));
    m_sets->header()->setStretchLastSection(true);
    m_create = MakeButton(u"Create &New"_s, IDC_CREATE, this);
    m_deleteSet = MakeButton(u"De&lete..."_s, IDC_DELETE_SET, this);

    auto *properties = new QGroupBox(u"Photo Set Properties"_s, this);
    auto *nameLabel = new QLabel(u"Name:"_s, properties);
    m_name = new QLineEdit(properties);
    SetControlId(m_name, IDC_NAME);
    LimitTyping(m_name, MAX_NAME);
    nameLabel->setBuddy(m_name);
    auto *descriptionLabel = new QLabel(u"Description:"_s, properties);
    m_description = new QLineEdit(properties);
    SetControlId(m_description, IDC_DESCRIPTION);
    LimitTyping(m_description, MAX_DESCRIPTION);
    descriptionLabel->setBuddy(m_description);
    m_link = new CHyperLink(AssociatedHazardsText(0), {}, properties);
    SetControlId(m_link, IDC_LINK);
    m_link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    auto *fields = new QGridLayout(properties);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(descriptionLabel, 1, 0);
    fields->addWidget(m_description, 1, 1);
    fields->addWidget(m_link, 2, 1, Qt::AlignLeft);
    fields->setColumnStretch(1, 1);

    m_canvas = new CPhotoCanvas(this);
    m_previous = MakeButton(u"&<<"_s, IDC_PREVIOUS, this);
    m_counter = new QLabel(this);
    SetControlId(m_counter, IDC_COUNTER);
    m_counter->setTextFormat(Qt::PlainText);
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setFont(CreateBoldFontForWindow(this));
    // Room for the widest usual counter keeps the Next button from moving as the numbers change.
    m_counter->setMinimumWidth(QFontMetrics(m_counter->font()).horizontalAdvance(u"999/999"_s) + 8);
    m_next = MakeButton(u"&>>"_s, IDC_NEXT, this);
    m_setId = new QLineEdit(this);
    SetControlId(m_setId, IDC_SET_ID);
    m_setId->setReadOnly(true);
    SetReadOnlyLook(m_setId);
    // Hidden, like the picture name below, until OnInitDialog shows both in diagnostic mode.
    m_setId->hide();
    m_pictureName = new QLabel(this);
    SetControlId(m_pictureName, IDC_PICTURE_NAME);
    m_pictureName->setTextFormat(Qt::PlainText);
    m_pictureName->hide();
    m_edit = MakeButton(u"&Edit..."_s, IDC_EDIT, this);
    m_view = MakeButton(u"&View..."_s, IDC_VIEW, this);
    m_add = MakeButton(u"&Add..."_s, IDC_ADD, this);
    m_deletePhoto = MakeButton(u"&Delete..."_s, IDC_DELETE_PHOTO, this);
    m_close = MakeButton(u"&Close"_s, IDC_CLOSE, this);

    auto *left = new QVBoxLayout;
    left->addWidget(m_sets, 1);
    auto *setButtons = new QHBoxLayout;
    setButtons->addWidget(m_create);
    setButtons->addWidget(m_deleteSet);
    setButtons->addStretch(1);
    left->addLayout(setButtons);

    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(m_previous);
    photoButtons->addWidget(m_counter);
    photoButtons->addWidget(m_next);
    photoButtons->addWidget(m_pictureName);
    photoButtons->addStretch(1);
    photoButtons->addWidget(m_edit);
    photoButtons->addWidget(m_view);
    photoButtons->addWidget(m_add);
    photoButtons->addWidget(m_deletePhoto);
    auto *right = new QVBoxLayout;
    right->addWidget(properties);
    right->addWidget(m_setId);
    right->addWidget(m_canvas, 1);
    right->addLayout(photoButtons);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(closeRow);

    // FillSets removes and selects rows while it rebuilds the list. Without the flag each such
    // step would reload the fields, even in the middle of the user's typing.
    connect(m_sets->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_filling)
            OnSetChosen();
    });
    connect(m_create, &QPushButton::clicked, this, &CPhotoManagementDlg::OnCreate);
    connect(m_deleteSet, &QPushButton::clicked, this, &CPhotoManagementDlg::OnDeleteSet);
    // textEdited reports only the user's typing. With textChanged, OnSetChosen's own setText calls
    // would be written back to the set and rebuild the list.
    connect(m_name, &QLineEdit::textEdited, this, &CPhotoManagementDlg::OnNameEdited);
    connect(m_description, &QLineEdit::textEdited, this, &CPhotoManagementDlg::OnDescriptionEdited);
    connect(m_link, &CHyperLink::linkClicked, this, &CPhotoManagementDlg::OnLinkClicked);
    connect(m_canvas, &CPhotoCanvas::Clicked, this, &CPhotoManagementDlg::OnViewPhotos);
    connect(m_previous, &QPushButton::clicked, this, [this] {
        if (const CPhotoSetInfo *set = GetCurrentSet())
            ShowPhoto(StepPhotoIndex(m_index, int(set->GetPhotoIds().size()), false));
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (const CPhotoSetInfo *set = GetCurrentSet())
            ShowPhoto(StepPhotoIndex(m_index, int(set->GetPhotoIds().size()), true));
    });
    connect(m_edit, &QPushButton::clicked, this, &CPhotoManagementDlg::OnEditPhoto);
    connect(m_view, &QPushButton::clicked, this, &CPhotoManagementDlg::OnViewPhotos);
    connect(m_add, &QPushButton::clicked, this, &CPhotoManagementDlg::OnAdd);
    connect(m_deletePhoto, &QPushButton::clicked, this, &CPhotoManagementDlg::OnDeletePhoto);
    // Closing by reject loses nothing: edits are in the records already, and RunOnSet does not
    // look at the dialog's result.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

CPhotoManagementDlg::~CPhotoManagementDlg() = default;

// An empty name is not looked up; it means that no particular set is wanted.
qint32 CPhotoManagementDlg::Run(const QString &setName)
{
    return RunOnSet(setName.isEmpty() ? 0 : m_analysis.GetPhotoSets().FindIdByName(setName));
}

qint32 CPhotoManagementDlg::RunOnSet(qint32 setId)
{
    // Stored before exec, because OnInitDialog picks the row to select by it.
    m_wantedId = setId;
    const CPhotoSetSummary before = CPhotoSetSummary::Take(m_analysis.GetPhotoSets());
    exec();
    // Comparing summaries from before and after gives a single broadcast for the session instead
    // of one per keystroke, and none when they are equal. The second is taken after done has
    // updated the hazards.
    if (!(CPhotoSetSummary::Take(m_analysis.GetPhotoSets()) == before))
        BroadcastChange(ChangeKinds::PHOTO_SETS);
    return m_currentId;
}

void CPhotoManagementDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_setId->setVisible(m_diagnostics);
    m_pictureName->setVisible(m_diagnostics);
    // Counted once, before any set is shown, because UpdateLink reads the link's number from here.
    m_hazardCounts = CountHazardsByPhotoSet(m_analysis);
    // With no set given, the first set in the list's order (by name) is chosen.
    FillSets(m_wantedId);
    // Also the way out when the wanted id names no set in the list.
    if (!GetCurrentSet() && m_sets->GetItemCount() > 0)
        SelectRow(m_sets, 0);
    // FillSets selects silently and an empty list selects nothing, so the fields, photo and
    // buttons must be brought up to date by an explicit call.
    OnSetChosen();
}

// The set is looked up by id on each call, so no pointer is kept that a deletion could leave
// dangling. An id of 0 means that no set is chosen.
CPhotoSetInfo *CPhotoManagementDlg::GetCurrentSet() const
{
    return m_currentId > 0 ? m_analysis.GetPhotoSets().FindObjectById(m_currentId) : nullptr;
}

// Rebuilds the list rows and sets m_currentId, but leaves the fields and the photo alone; callers
// that switch to another set must call OnSetChosen afterwards. An id that is not found, or 0,
// leaves no row chosen.
void CPhotoManagementDlg::FillSets(qint32 selectId)
{
    std::vector<const CPhotoSetInfo *> sets;
    for (const auto &set : m_analysis.GetPhotoSets().Sets())
        sets.push_back(set.get());
    // Only this vector of pointers is sorted, not the analysis's own list. The stable sort keeps
    // sets of equal name in their stored order, so they do not change places from one rebuild to
    // the next.
    std::stable_sort(sets.begin(), sets.end(), [](const CPhotoSetInfo *a, const CPhotoSetInfo *b) {
        return CompareText(a->GetName(), b->GetName()) < 0;
    });
    m_filling = true;
    m_sets->DeleteAllItems();
    int selectRow = -1;
    for (const CPhotoSetInfo *set : sets) {
        const int row = m_sets->InsertItem(m_sets->GetItemCount(), set->GetName());
        m_sets->SetItemText(row, DESCRIPTION_COLUMN, set->GetDescription());
        // The row carries the set's id, since names can repeat and rows move; OnSetChosen undoes
        // the same casts.
        m_sets->SetItemData(row, quintptr(quint32(set->GetId())));
        if (set->GetId() == selectId)
            selectRow = row;
    }
    SelectRow(m_sets, selectRow);
    m_filling = false;
    // The selection handler is muted during the rebuild, so the current id has to be set here.
    m_currentId = selectRow >= 0 ? selectId : 0;
}

// Takes the current set from the selected row and reloads everything that depends on it, starting
// at the set's first photo. With no row selected it clears the fields, and the canvas shows its
// placeholder.
void CPhotoManagementDlg::OnSetChosen()
{
    const int row = m_sets->GetNextSelectedItem();
    m_currentId = row >= 0 ? qint32(quint32(m_sets->GetItemData(row))) : 0;
    const CPhotoSetInfo *set = GetCurrentSet();
    m_name->setText(set ? set->GetName() : QString());
    m_description->setText(set ? set->GetDescription() : QString());
    UpdateLink();
    ShowPhoto(0);
    UpdateButtons();
}

// Runs on each keystroke. OnSetChosen is deliberately not called after the rebuild: it would set
// the name field's text again, moving the cursor, and return to the first photo.
void CPhotoManagementDlg::OnNameEdited(const QString &name)
{
    CPhotoSetInfo *set = GetCurrentSet();
    if (!set)
        return;
    set->SetName(name);
    // The set keeps its place in the order by name, still chosen.
    FillSets(set->GetId());
}

void CPhotoManagementDlg::OnDescriptionEdited(const QString &description)
{
    CPhotoSetInfo *set = GetCurrentSet();
    const int row = m_sets->GetNextSelectedItem();
    if (!set || row < 0)
        return;
    set->SetDescription(description);
    // The order depends on names only, so changing this one cell is enough and the list need not
    // be rebuilt.
    m_sets->SetItemText(row, DESCRIPTION_COLUMN, description);
}

void CPhotoManagementDlg::OnCreate()
{
    const CPhotoSetInfo *set = m_analysis.GetPhotoSets().AddNew(nullptr);
    FillSets(set->GetId());
    // FillSets chose the new row silently; this loads the new set's name into the field, which is
    // then selected so that typing replaces it.
    OnSetChosen();
    m_name->setFocus();
    m_name->selectAll();
}

void CPhotoManagementDlg::OnDeleteSet()
{
    CPhotoSetInfo *set = GetCurrentSet();
    const int row = m_sets->GetNextSelectedItem();
    if (!set
        || PromptMessage(IDS_DELETE_PHOTO_SET, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            != PromptButtons::IDYES)
        return;
    // The numbers must be read while the set still exists. A picture left in the cache would show
    // up again if its number were later given to another photo.
    for (const quint32 number : set->GetPhotoIds())
        m_cache.Drop(number);
    m_hazardCounts.remove(set->GetId());
    // The set pointer is not used after this call; the steps below work from the row remembered
    // above.
    DeletePhotoSet(m_analysis.GetPhotoSets(), set, GetHazardPhotoSets(m_analysis), m_attachments);
    m_currentId = 0;
    FillSets(0);
    // The next set moves up into the deleted row. After deleting the last of three, row 2, the
    // smaller of 2 and 1 selects row 1, the new last one.
    if (m_sets->GetItemCount() > 0)
        SelectRow(m_sets, std::min(row, m_sets->GetItemCount() - 1));
    OnSetChosen();
    // With no sets left UpdateButtons has disabled the delete button, which may have held the
    // focus. Create New stays enabled, so the keyboard still has somewhere to go.
    if (m_sets->GetItemCount() == 0 && (!focusWidget() || !focusWidget()->isEnabled()))
        m_create->setFocus();
}

void CPhotoManagementDlg::OnAdd()
{
    CPhotoSetInfo *set = GetCurrentSet();
    if (!set)
        return;
    // The old count is the index of the first photo appended: a set of 4 that receives 2 goes to
    // index 4 and shows "5/6". When none is added the current photo stays.
    const int before = int(set->GetPhotoIds().size());
    if (AddPhotosToSetAsked(m_analysis.GetPhotoSets(), *set, m_attachments, this) > 0)
        ShowPhoto(before);
    // The first photos of an empty set make View, Edit and Delete usable, and a second one makes
    // browsing possible.
    UpdateButtons();
}

void CPhotoManagementDlg::OnDeletePhoto()
{
    CPhotoSetInfo *set = GetCurrentSet();
    if (!set || set->GetPhotoIds().isEmpty()
        || PromptMessage(IDS_DELETE_PHOTO, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            != PromptButtons::IDYES)
        return;
    const quint32 number = set->GetPhotoIds().value(m_index);
    m_cache.Drop(number);
    DeletePhoto(*set, number, m_attachments);
    // The same index now names the following photo. After the last of three is deleted, index 2 is
    // clamped to 1 and the counter reads "2/2".
    ShowPhoto(m_index);
    UpdateButtons();
}

void CPhotoManagementDlg::OnEditPhoto()
{
    const CPhotoSetInfo *set = GetCurrentSet();
    if (!set || set->GetPhotoIds().isEmpty())
        return;
    const quint32 number = set->GetPhotoIds().value(m_index);
    // A number outside the valid range yields an empty file name and so ends in the same message
    // as a photo that has no file or that the shell would not open.
    const QString file = number >= 1 && number <= quint32(MAX_PHOTO_NUMBER)
        ? m_attachments.GetAttachmentFile(GetPictureName(int(number)))
        : QString();
    // The photo's copy opens only through the shell's checks, as every attachment does.
    if (file.isEmpty() || !GetHelpServices().OpenWithShell(file))
        PromptMessage(IDS_PHOTO_NOT_OPENED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
}

void CPhotoManagementDlg::OnViewPhotos()
{
    const CPhotoSetInfo *set = GetCurrentSet();
    if (!set || set->GetPhotoIds().isEmpty())
        return;
    // Sharing the cache lets the viewer use pictures already read here instead of reading their
    // files again.
    CPhotoViewDlg view(*set, m_index, &m_cache, m_attachments, this);
    view.exec();
}

// Only records the request and closes the dialog; showing the hazards is up to the caller, who
// asks for the set's id after the dialog has ended.
void CPhotoManagementDlg::OnLinkClicked()
{
    m_viewHazards = m_currentId;
    reject();
}

// Brings the counter, the canvas and the diagnostic fields to one photo of the current set.
// Callers may pass an index that is out of range, as happens after a deletion, because it is
// clamped first; photo numbers are read only when the set has photos.
void CPhotoManagementDlg::ShowPhoto(int index)
{
    const CPhotoSetInfo *set = GetCurrentSet();
    const int count = set ? int(set->GetPhotoIds().size()) : 0;
    m_index = ClampPhotoIndex(index, count);
    m_counter->setText(PhotoCounterText(m_index, count));
    if (m_diagnostics) {
        m_setId->setText(set ? QString::number(set->GetId()) : QString());
        m_pictureName->setText(count > 0 ? GetPictureName(int(set->GetPhotoIds()[m_index])) : QString());
    }
    // The three cases end in different texts: no set, a set without photos, and a photo whose
    // picture is null because it could not be read. With a readable picture the canvas ignores the
    // text passed along.
    if (!set)
        m_canvas->SetPicture({}, LoadResString(IDS_PLACEHOLDER_NO_SETS));
    else if (count == 0)
        m_canvas->SetPicture({}, LoadResString(IDS_PLACEHOLDER_NO_PHOTOS));
    else
        m_canvas->SetPicture(m_cache.Get(set->GetPhotoIds()[m_index]), LoadResString(IDS_PICTURE_UNREADABLE));
    m_canvas->SetClickable(count > 0);
}

void CPhotoManagementDlg::UpdateButtons()
{
    const CPhotoSetInfo *set = GetCurrentSet();
    const bool photos = set && !set->GetPhotoIds().isEmpty();
    // Stepping wraps around, so with a single photo the arrows would lead back to the same one.
    const bool several = set && set->GetPhotoIds().size() > 1;
    for (QWidget *control : std::initializer_list<QWidget *>{m_link, m_deleteSet, m_name, m_description, m_add})
        control->setEnabled(set != nullptr);
    for (QWidget *control : {m_deletePhoto, m_edit, m_view})
        control->setEnabled(photos);
    m_previous->setEnabled(several);
    m_next->setEnabled(several);
}

void CPhotoManagementDlg::UpdateLink()
{
    // A set without an entry, such as one just created, counts as 0 hazards.
    m_link->SetLinkText(AssociatedHazardsText(m_hazardCounts.value(m_currentId)));
}

// The Close button, Escape and the hazards link all reach this through reject. The hazards are
// updated before the base class ends the dialog, so they are already current when RunOnSet
// broadcasts.
void CPhotoManagementDlg::done(int result)
{
    // Every hazard that uses a set takes its name, description and photos as they are now.
    UpdateHazardPhotoSets(m_analysis.GetPhotoSets(), GetHazardPhotoSets(m_analysis));
    CHelpDialog::done(result);
}
