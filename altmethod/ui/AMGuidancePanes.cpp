/*
 * Builds a guidance pane from its table entry: text blocks, then controls on the left, then links
 * on the right. Check boxes and edits are bound through CAMBoundPane, which fills them when the
 * dialog is initialised and stores later changes. Radio buttons are outside those bindings, so
 * AddRadio reads and writes their field itself. After a change UpdateControlStates enables or
 * disables controls by rules computed from the record.
 */
#include "altmethod/ui/AMGuidancePanes.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "ui/UiHelpers.h"
#include "ui/WrappingButton.h"
#include "ui/AnyFileDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The location edits of Content, Risk Assessment and Review take several lines.
constexpr int LOCATION_LINES = 4;
// Least height, in lines, of a location edit that stands outside a file row.
constexpr int CONTENT_LINES = 8;
// The address of the standards organisation, when the distribution set one.
constexpr unsigned IDS_URL_SOCIETY_PAGE = 62003;

} // namespace

// The browse and radio connections keep references to elements of m_entry.controls, so that list
// must not change or move while the pane lives.
CAMGuidancePane::CAMGuidancePane(const SAMPaneEntry &entry, CAltMethodPropertyPage &page)
    : CAMBoundPane(entry.dialog, entry.title, page)
    , m_entry(entry)
{
    for (const SAMBlock &block : entry.blocks)
        AddRichEditBlock(block.id, block.resource, block.left ? AMPanel::Left : AMPanel::Right);
    AddControls();
    AddLinks();
}

void CAMGuidancePane::AddControls()
{
    QBoxLayout *layout = LeftLayout();
    QBoxLayout *outer = layout;
    bool stretches = false;
    for (std::size_t k = 0; k < m_entry.controls.size(); ++k) {
        const SAMControl &control = m_entry.controls[k];
        switch (control.kind) {
        case AMControlKind::Static: {
            // "File: " stands in one row with its edit and the browse button.
            const bool fileRow = k + 2 < m_entry.controls.size()
                && m_entry.controls[k + 1].kind == AMControlKind::LocationEdit
                && m_entry.controls[k + 2].kind == AMControlKind::Browse;
            if (!fileRow) {
                AddStatic(control.id, control.caption, layout);
                break;
            }
            auto *row = new QHBoxLayout;
            layout->addLayout(row);
            QLabel *label = AddStatic(control.id, control.caption, row);
            label->setWordWrap(false);
            row->setAlignment(label, Qt::AlignTop);
            const SAMControl &edit = m_entry.controls[k + 1];
            QPlainTextEdit *field = AddEdit(edit.id, edit.textField, row, LOCATION_LINES);
            field->setTabChangesFocus(true);
            label->setBuddy(field);
            const SAMControl &browse = m_entry.controls[k + 2];
            auto *button = new QPushButton(u"..."_s, this);
            SetControlId(button, browse.id);
            button->setToolTip(browse.caption);
            button->setMaximumWidth(button->fontMetrics().horizontalAdvance(u"...."_s) * 3);
            row->addWidget(button, 0, Qt::AlignTop);
            connect(button, &QPushButton::clicked, this, [this, &browse] { OnBrowse(browse); });
            // The edit and the browse button are already made. Together with the loop's own step,
            // a label at 4 continues at 7.
            k += 2;
            break;
        }
        case AMControlKind::Check:
            AddCheckBox(control.id, control.caption, control.intField, layout, control.target);
            break;
        case AMControlKind::Edit:
            AddEdit(control.id, control.textField, layout);
            break;
        case AMControlKind::LocationEdit: {
            // The description of the method takes the room that is left.
            QPlainTextEdit *edit = AddEdit(control.id, control.textField, layout, CONTENT_LINES);
            // AddEdit fixed the height. That height stays as the minimum, and lifting the maximum
            // lets the edit grow with its stretch factor.
            edit->setMinimumHeight(edit->height());
            edit->setMaximumHeight(QWIDGETSIZE_MAX);
            layout->setStretchFactor(edit, 1);
            stretches = true;
            break;
        }
        case AMControlKind::Radio:
            AddRadio(control, layout);
            break;
        case AMControlKind::Browse:
            // Browse buttons are made with their file row above; an entry that gets here produces
            // no control.
            break;
        case AMControlKind::AttachmentLink:
            AddAttachmentLink(control.id, layout);
            break;
        case AMControlKind::Banner:
            AddBanner(control, layout);
            break;
        case AMControlKind::GroupBegin: {
            auto *group = new QGroupBox(control.caption, this);
            SetControlId(group, control.id);
            AddTextControl(control.id);
            layout->addWidget(group);
            // Controls that follow go into the group's layout, which also makes the group box
            // their parent. Groups do not nest, as GroupEnd returns straight to the outer column.
            layout = new QVBoxLayout(group);
            break;
        }
        case AMControlKind::GroupEnd:
            layout = outer;
            break;
        }
    }
    const bool leftBlock =
        std::any_of(m_entry.blocks.begin(), m_entry.blocks.end(), [](const SAMBlock &block) { return block.left; });
    // Without a growing edit or a text block on the left, the stretch takes the spare height, so
    // the controls stay together at the top.
    if (!stretches && !leftBlock)
        outer->addStretch(1);
}

void CAMGuidancePane::AddLinks()
{
    for (const SAMLink &link : m_entry.links) {
        // A lead id of 0 means that the link has no introductory text.
        if (link.leadId != 0)
            AddStatic(link.leadId, link.lead, RightLayout());
        switch (link.kind) {
        case AMLinkKind::Topic: {
            QString text = link.text;
            // Only the shown text is replaced, and only when the string is not empty; the link
            // keeps its topic.
            if (link.topic == 40023 && !LoadResString(IDS_URL_SOCIETY_PAGE).isEmpty())
                text = LoadResString(IDS_URL_SOCIETY_PAGE);
            AddHelpLink(link.id, link.topic, text);
            break;
        }
        case AMLinkKind::Flowchart:
            AddCommandLink(
                link.id, link.text, [this] { RunMainWindowCommand(ID_ALT_METHOD_FLOWCHART); }, nullptr);
            break;
        case AMLinkKind::Attachments:
            AddAttachmentLink(link.id, RightLayout());
            break;
        }
    }
}

void CAMGuidancePane::AddRadio(const SAMControl &control, QBoxLayout *layout)
{
    auto *radio = new CWrappingRadioButton(control.caption, this);
    SetControlId(radio, control.id);
    AddTextControl(control.id);
    layout->addWidget(radio);
    // PushValues does not cover radio buttons, so the state is set here. It is set before the
    // connection is made, so showing the stored value does not write it again.
    if (CAltMethodInfo *record = GetRecord())
        radio->setChecked(control.intField(*record) == control.value);
    connect(radio, &QAbstractButton::toggled, this, [this, &control](bool checked) {
        CAltMethodInfo *record = GetRecord();
        // A switch makes two buttons report. Going from value 0 to 1, the button of 0 reports
        // false and is ignored, and the button of 1 stores 1, so the order of the signals does not
        // matter.
        if (!checked || !record)
            return;
        control.intField(*record) = control.value;
        UpdateControlStates();
    });
}

void CAMGuidancePane::AddBanner(const SAMControl &control, QBoxLayout *layout)
{
    auto *banner = new QFrame(this);
    SetControlId(banner, control.id);
    banner->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(banner);
    auto *icon = new QLabel(banner);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *text = new QLabel(control.caption, banner);
    // Plain text keeps Qt from reading a caption that looks like markup as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    layout->addWidget(banner);
}

void CAMGuidancePane::OnBrowse(const SAMControl &control)
{
    const QString path = GetOpenFileOfAnyName(this, control.caption);
    // The dialog only returns a file that exists; cancelling leaves the text as it was.
    if (!path.isEmpty())
        SetBoundText(control.target, QDir::toNativeSeparators(path));
}

void CAMGuidancePane::UpdateControlStates()
{
    const CAltMethodInfo *record = GetRecord();
    if (!record)
        return;
    // Controls that the rules do not name keep their state, and a rule for a number without a
    // widget is passed over.
    for (const auto &[id, enabled] : AMControlStates(m_entry.node, *record)) {
        if (QWidget *control = GetControl(id))
            control->setEnabled(enabled);
    }
}

CAMPane *CreateGuidancePane(int node, CAltMethodPropertyPage &page)
{
    const SAMPaneEntry *entry = FindAMPaneEntry(node);
    // A node without a table entry gives null, so the caller must test the result.
    return entry ? new CAMGuidancePane(*entry, page) : nullptr;
}
