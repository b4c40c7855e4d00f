/*
 * Builds the two-panel frame that the topic panes share and gives derived panes the means to fill
 * it. The work falls into two phases: constructors create widgets and record their numbers in
 * lists, then initialisation walks those lists to set fonts and load the guidance texts. Because
 * controls are kept by number, later steps look them up through GetControl and skip a number that
 * has no widget. Help topics, edit commands and main window commands are resolved when they are
 * used, from a number or from the focus.
 */
#include "altmethod/ui/AMPane.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "altmethod/GuidanceText.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "ui/HelpServices.h"
#include "ui/HelpTopics.h"
#include "ui/HyperLink.h"
#include "ui/TextWidth.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"
#include "ui/VideoHelpButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The guidance panel is about as wide as a paragraph; the analyst's side takes the rest of the width.
constexpr int GUIDANCE_CHARS = 48;
// "Alternative Method": the caption of the box a link with no document shows.
constexpr unsigned IDS_ALTERNATIVE_METHOD_CAPTION = 1046;

QFrame *MakePanel(QWidget *parent, int id)
{
    auto *panel = new QFrame(parent);
    SetControlId(panel, id);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    return panel;
}

// A link that tells the pane when it is followed, wrapped to the width its panel gives it.
CHyperLink *MakeLink(int id, const QString &text)
{
    // Made without a parent: the layout it is added to hands it over to the panel's widget, so a
    // link that is never added would have no owner.
    auto *link = new CHyperLink(text);
    SetControlId(link, id);
    link->ModifyLinkStyle(CHyperLink::SIZE_TO_TEXT, CHyperLink::NOTIFY_PARENT);
    link->setWordWrap(true);
    return link;
}

} // namespace

// The member initialisers rely on the order of declaration in the class, since m_title needs
// m_leftPanel as its parent. The two inner layouts start without a widget and get their owner only
// in the body, when one is set on the scrolled content and the other is added to the right panel's
// layout.
CAMPane::CAMPane(unsigned templateId, const QString &title, CAltMethodPropertyPage &page)
    : CHelpDialogEx(templateId, &page)
    , m_page(page)
    , m_leftPanel(MakePanel(this, IDC_LEFT_PANEL))
    , m_rightPanel(MakePanel(this, IDC_RIGHT_PANEL))
    , m_title(new QLabel(title, m_leftPanel))
    , m_leftLayout(new QVBoxLayout)
    , m_rightLayout(new QVBoxLayout)
{
    setObjectName(u"AMPane%1"_s.arg(templateId));
    GetHelpSupport().SetHelpTopic(HelpTopic::ALTERNATIVE_METHOD);
    AddVideo(VIDEO_ALT_METHODS);
    m_bodyFont = CreateBodyFont(this);
    m_titleFont = ScaleFont(m_bodyFont, 4.0 / 3.0);
    m_titleFont.setBold(true);
    m_titleFont.setUnderline(true);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_leftPanel, 1);
    root->addWidget(m_rightPanel, 0);

    auto *left = new QVBoxLayout(m_leftPanel);
    SetControlId(m_title, IDC_TITLE);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    left->addWidget(m_title);
    // The statements of the longer checklists need more height than a pane may have: they scroll.
    auto *scroll = new QScrollArea(m_leftPanel);
    scroll->setObjectName(u"leftScroll"_s);
    // The content follows the viewport's width, so with the horizontal bar off the wrapping texts
    // break to fit and only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls inside; the area scrolls to the one that has the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget(scroll);
    content->setLayout(m_leftLayout);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    left->addWidget(scroll, 1);

    auto *right = new QVBoxLayout(m_rightPanel);
    auto *heading = new QHBoxLayout;
    auto *guidance = new QLabel(u"Guidance"_s, m_rightPanel);
    SetControlId(guidance, IDC_GUIDANCE);
    heading->addWidget(guidance, 1);
    auto *help = new QPushButton(u"?"_s, m_rightPanel);
    SetControlId(help, IDC_HELP_BUTTON);
    heading->addWidget(help);
    heading->addWidget(CreateVideoHelpButton(m_rightPanel));
    right->addLayout(heading);
    right->addLayout(m_rightLayout, 1);
    // The right panel may range from 48 to 72 characters (48 * 3 / 2). Its stretch is 0 against
    // the left panel's 1, so spare width goes to the left.
    m_rightPanel->setMinimumWidth(CharsWidth(this, GUIDANCE_CHARS));
    m_rightPanel->setMaximumWidth(CharsWidth(this, GUIDANCE_CHARS * 3 / 2));
}

CAMPane::~CAMPane() = default;

CAnalysisInfo *CAMPane::GetAnalysis() const
{
    return m_page.GetAnalysis();
}

CAltMethodInfo *CAMPane::GetRecord() const
{
    CAnalysisInfo *analysis = GetAnalysis();
    return analysis ? &analysis->GetAltMethod() : nullptr;
}

void CAMPane::CreatePane()
{
    // Kept out of the constructor: a derived pane registers its controls in its own constructor,
    // which runs after this class's, and initialisation needs the complete lists.
    EnsureInitialized();
}

void CAMPane::Refresh(int) { }

void CAMPane::OnInitDialog()
{
    CHelpDialogEx::OnInitDialog();
    m_title->setFont(m_titleFont);
    if (QWidget *guidance = GetControl(IDC_GUIDANCE))
        guidance->setFont(m_titleFont);
    // A link takes its font through SetLinkFont, with the underline put back because the body font
    // has it cleared; other controls take the body font as it is.
    for (const int id : m_textControls) {
        QWidget *control = GetControl(id);
        if (auto *link = qobject_cast<CHyperLink *>(control)) {
            QFont font = m_bodyFont;
            font.setUnderline(true);
            link->SetLinkFont(font);
        } else if (control) {
            control->setFont(m_bodyFont);
        }
    }
    LoadRichEditBlocks();
}

void CAMPane::LoadRichEditBlocks()
{
    for (const auto &[block, resource] : m_blocks) {
        // Formatted text of the program's own, read without HTML: a block shows prose and lists only.
        block->document()->setMarkdown(LoadGuidanceText(resource), QTextDocument::MarkdownNoHTML);
        // Paragraphs apart by half a line, as the guidance reads in a document.
        QTextBlockFormat spacing;
        // Half of the font's line height: 16 pixels give a margin of 8. This must follow
        // setMarkdown, which replaces the document's content together with its block formats.
        spacing.setBottomMargin(block->fontMetrics().height() / 2.0);
        QTextCursor cursor(block->document());
        cursor.select(QTextCursor::Document);
        // Merging sets only the bottom margin and keeps the list and heading formats that the
        // Markdown import made.
        cursor.mergeBlockFormat(spacing);
    }
}

// Creates the block empty and queues it with its resource name; LoadRichEditBlocks fills it at
// initialisation. Each block has stretch 1, so several in one panel share its free height.
QTextBrowser *CAMPane::AddRichEditBlock(int id, const QString &resourceName, AMPanel panel)
{
    auto *block = new QTextBrowser(panel == AMPanel::Left ? m_leftPanel : m_rightPanel);
    SetControlId(block, id);
    block->setObjectName(resourceName);
    // Without this a click on a link in the text would make the browser navigate and replace the
    // guidance.
    block->setOpenLinks(false);
    block->setFrameShape(QFrame::NoFrame);
    block->setFocusPolicy(Qt::ClickFocus);
    // The guidance reads as part of the panel, not as a field to type in.
    QPalette palette = block->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    block->setPalette(palette);
    (panel == AMPanel::Left ? m_leftLayout : m_rightLayout)->addWidget(block, 1);
    m_blocks.emplace_back(block, resourceName);
    return block;
}

void CAMPane::AddTextControl(int id)
{
    m_textControls.push_back(id);
}

void CAMPane::AddEditControl(int id)
{
    m_editControls.push_back(id);
}

CHyperLink *CAMPane::AddHelpLink(int id, unsigned topicId, const QString &text, QBoxLayout *layout)
{
    CHyperLink *link = MakeLink(id, text);
    (layout ? layout : m_rightLayout)->addWidget(link);
    // The topic is looked up by this number on each click, so the help links of a pane need
    // different numbers: a second link with the same number would change the topic of the first.
    m_linkTopics[id] = topicId;
    AddTextControl(id);
    connect(link, &CHyperLink::linkClicked, this, [this, id] { OnHelpLink(id); });
    return link;
}

CHyperLink *CAMPane::AddAttachmentLink(int id, QBoxLayout *layout)
{
    return AddCommandLink(
        id, u"Click here to display the File Properties dialog"_s, [this] { OnShowAttachmentProperties(); }, layout);
}

CHyperLink *CAMPane::AddCommandLink(int id, const QString &text, const std::function<void()> &run, QBoxLayout *layout)
{
    CHyperLink *link = MakeLink(id, text);
    (layout ? layout : m_rightLayout)->addWidget(link);
    AddTextControl(id);
    connect(link, &CHyperLink::linkClicked, this, run);
    return link;
}

QLabel *CAMPane::AddStatic(int id, const QString &text, QBoxLayout *layout)
{
    auto *label = new QLabel(text, this);
    SetControlId(label, id);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    AddTextControl(id);
    return label;
}

void CAMPane::OnHelpLink(int id)
{
    const auto found = m_linkTopics.find(id);
    if (found != m_linkTopics.end() && found->second != 0) {
        GetHelpServices().OpenTopic(found->second);
        return;
    }
    const auto *link = qobject_cast<const QLabel *>(GetControl(id));
    GetPromptService().TitledMessageBox(u"[Placeholder] %1"_s.arg(link ? link->text() : QString()),
        LoadResString(IDS_ALTERNATIVE_METHOD_CAPTION),
        PromptButtons::MB_OK);
}

QWidget *CAMPane::GetControl(int id) const
{
    return FindControlById(this, id);
}

QWidget *CAMPane::GetFocusedEdit() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    for (const int id : m_editControls) {
        QWidget *edit = GetControl(id);
        if (edit && (edit == focus || edit->isAncestorOf(focus)))
            return edit;
    }
    return nullptr;
}

bool CAMPane::DoEditCommand(int id)
{
    QWidget *edit = GetFocusedEdit();
    if (!edit)
        return false;
    // A generic lambda, since QLineEdit and QPlainTextEdit each have cut, copy and paste but share
    // no base class that declares them.
    auto run = [id](auto *field) {
        if (id == ID_EDIT_CUT)
            field->cut();
        else if (id == ID_EDIT_COPY)
            field->copy();
        else if (id == ID_EDIT_PASTE)
            field->paste();
    };
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        run(line);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        run(plain);
    else
        return false;
    return true;
}

QFont CAMPane::CreateBodyFont(const QWidget *window)
{
    QFont font = window ? window->font() : GetDefaultGuiFont();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

QFont CAMPane::ScaleFont(const QFont &font, double factor)
{
    QFont scaled = font;
    // A QFont holds its size either in pixels or in points, and the other one reads -1. Scaling
    // the one in use keeps the unit: 12 pixels at 4/3 become 16.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(qRound(font.pixelSize() * factor));
    else
        scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

void CAMPane::OnShowAttachmentProperties()
{
    RunMainWindowCommand(ID_SHOW_ATTACHMENT_PROPERTIES);
}

// True means that an action with the number was found and triggered; a disabled QAction ignores
// the trigger, and the result is still true. The search covers the descendants of from's top-level
// window and stops at the first match.
bool CAMPane::RunMainWindowCommand(QWidget *from, int id)
{
    // The main window's command, found by its number so that panes need nothing of the window.
    for (QAction *action : from->window()->findChildren<QAction *>()) {
        // An action without an id property reads as 0 here, so 0 cannot serve as a command number.
        if (action->property("id").toInt() == id) {
            action->trigger();
            return true;
        }
    }
    return false;
}
