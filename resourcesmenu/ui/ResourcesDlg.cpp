#include "resourcesmenu/ui/ResourcesDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/FileUtils.h"
#include "library/LibraryCopy.h"
#include "library/LibraryMessages.h"
#include "library/ui/LibraryCopyUi.h"
#include "platform/shell/ShellOpen.h"
#include "resourcesmenu/ResourcesConfig.h"
#include "resourcesmenu/ui/ResourcesMenu.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int MAX_TEXT = 260;
constexpr int IDCANCEL = 2;
constexpr int GROUP_ROLE = Qt::UserRole;
constexpr int TITLE_ROLE = Qt::UserRole + 1;
constexpr int PATH_ROLE = Qt::UserRole + 2;

constexpr unsigned IDS_DELETE_GROUP_WITH_ITEMS = 979;
constexpr unsigned IDS_DELETE_GROUP = 980;
constexpr unsigned IDS_DELETE_ITEM = 981;
constexpr unsigned IDS_TOO_MANY_GROUPS = 982;
constexpr unsigned IDS_TOO_MANY_ITEMS = 983;
constexpr unsigned IDS_FILTER = 984;
constexpr unsigned IDS_SELECT_DOCUMENTS = 985;
constexpr unsigned IDS_GROUP_TITLE = 986;
constexpr unsigned IDS_ITEM_TITLE = 987;
constexpr unsigned IDS_NOT_SAVED = 988;
constexpr unsigned IDS_BAD_DOCUMENT = 989;
constexpr unsigned IDS_NO_CONFIGURATION = 63770;
constexpr unsigned IDS_COPY_TO_RESOURCES = 977;

bool IsGroup(const QTreeWidgetItem *node)
{
    return node && node->data(0, GROUP_ROLE).toBool();
}

QString Label(const QString &title)
{
    return QString(title).remove(u'&');
}

QIcon StandardIcon(QStyle::StandardPixmap icon)
{
    return QApplication::style()->standardIcon(icon);
}

QPushButton *Button(QWidget *parent, int id, const QString &text, QStyle::StandardPixmap icon)
{
    auto *button = new QPushButton(StandardIcon(icon), text, parent);
    SetControlId(button, id);
    return button;
}

QTreeWidgetItem *MakeNode(bool group, const QString &title, const QString &path = QString())
{
    auto *node = new QTreeWidgetItem({Label(title)});
    node->setData(0, GROUP_ROLE, group);
    node->setData(0, TITLE_ROLE, title);
    node->setData(0, PATH_ROLE, path);
    node->setIcon(0, group ? StandardIcon(QStyle::SP_DirClosedIcon) : DocumentIcon(path));
    return node;
}

// Puts node into group after the given item, or first when there is none.
void InsertAfter(QTreeWidgetItem *group, QTreeWidgetItem *after, QTreeWidgetItem *node)
{
    group->insertChild(after ? group->indexOfChild(after) + 1 : 0, node);
    group->setExpanded(true);
}

QString FileFilter()
{
    return LoadResString(IDS_FILTER).section(u'|', 0, 0);
}

} // namespace

CResourcesDlg::CResourcesDlg(CResourcesConfig &config, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_config(config)
    , m_tree(new QTreeWidget(this))
    , m_addGroup(Button(this, IDC_ADD_GROUP, u"Add &Group"_s, QStyle::SP_FileDialogNewFolder))
    , m_addItem(Button(this, IDC_ADD_ITEM, u"Add &Item"_s, QStyle::SP_FileIcon))
    , m_addItems(Button(this, IDC_ADD_ITEMS, u"Add Ite&m(s)..."_s, QStyle::SP_DialogOpenButton))
    , m_delete(Button(this, IDC_DELETE, u"De&lete..."_s, QStyle::SP_TrashIcon))
    , m_moveUp(Button(this, IDC_MOVE_UP, u"Move &Up"_s, QStyle::SP_ArrowUp))
    , m_moveDown(Button(this, IDC_MOVE_DOWN, u"Move &Down"_s, QStyle::SP_ArrowDown))
    , m_explorer(Button(this, IDC_EXPLORER, u"E&xplorer..."_s, QStyle::SP_DirOpenIcon))
    , m_title(new QLineEdit(this))
    , m_documentLabel(new QLabel(u"Do&cument:"_s, this))
    , m_document(new QLineEdit(this))
    , m_browse(new QPushButton(u"..."_s, this))
{
    setWindowTitle(u"Resources Menu"_s);
    setSizeGripEnabled(true);
    SetControlId(m_tree, IDC_TREE);
    SetControlId(m_title, IDC_TITLE);
    SetControlId(m_documentLabel, IDC_DOCUMENT_LABEL);
    SetControlId(m_document, IDC_DOCUMENT);
    SetControlId(m_browse, IDC_BROWSE);
    m_browse->setToolTip(u"Browse for the document"_s);
    m_browse->setAccessibleName(u"Browse"_s);
    m_tree->setObjectName(u"ResourcesTree"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(CharsWidth(m_tree, 40), 18 * m_tree->fontMetrics().height());
    m_tree->setTextElideMode(Qt::ElideRight);
    LimitTyping(m_title, MAX_TEXT);
    LimitTyping(m_document, MAX_TEXT);

    auto *titleLabel = new QLabel(u"&Title:"_s, this);
    SetControlId(titleLabel, IDC_TITLE_LABEL);
    titleLabel->setBuddy(m_title);
    m_documentLabel->setBuddy(m_document);
    auto *titleNote = new QLabel(
        u"Note: An ampersand (&&) can be used to denote a keyboard accelerator by prefixing the selected character."_s,
        this);
    auto *documentNote = new QLabel(
        u"Note: Documents within the Resources folder of the Library will be displayed without a full path."_s, this);
    SetControlId(titleNote, IDC_TITLE_NOTE);
    SetControlId(documentNote, IDC_DOCUMENT_NOTE);
    for (QLabel *note : {titleNote, documentNote}) {
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
    }
    titleNote->setText(
        u"Note: An ampersand (&) can be used to denote a keyboard accelerator by prefixing the selected character."_s);

    auto *ok = new QPushButton(u"OK"_s, this);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    SetControlId(ok, IDC_OK);
    SetControlId(cancel, IDCANCEL);
    ok->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_tree, 0, 0);
    auto *side = new QVBoxLayout;
    for (QPushButton *button : {m_addGroup, m_addItem, m_addItems, m_delete, m_moveUp, m_moveDown, m_explorer})
        side->addWidget(button);
    side->addStretch();
    layout->addLayout(side, 0, 1);
    auto *fields = new QGridLayout;
    fields->addWidget(titleLabel, 0, 0);
    fields->addWidget(m_title, 0, 1, 1, 2);
    fields->addWidget(titleNote, 1, 1, 1, 2);
    fields->addWidget(m_documentLabel, 2, 0);
    fields->addWidget(m_document, 2, 1);
    fields->addWidget(m_browse, 2, 2);
    fields->addWidget(documentNote, 3, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CResourcesDlg::OnSelectionChanged);
    connect(m_tree, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem *item) {
        item->setIcon(0, StandardIcon(QStyle::SP_DirOpenIcon));
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *item) {
        item->setIcon(0, StandardIcon(QStyle::SP_DirClosedIcon));
    });
    connect(m_title, &QLineEdit::textEdited, this, &CResourcesDlg::OnTitleEdited);
    connect(m_addGroup, &QPushButton::clicked, this, &CResourcesDlg::OnAddGroup);
    connect(m_addItem, &QPushButton::clicked, this, &CResourcesDlg::OnAddItem);
    connect(m_addItems, &QPushButton::clicked, this, &CResourcesDlg::OnAddItems);
    connect(m_delete, &QPushButton::clicked, this, &CResourcesDlg::OnDelete);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { OnMove(1); });
    connect(m_browse, &QPushButton::clicked, this, &CResourcesDlg::OnBrowse);
    connect(m_explorer, &QPushButton::clicked, this, &CResourcesDlg::OnExplorer);
    connect(ok, &QPushButton::clicked, this, &CResourcesDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CResourcesDlg::reject);
    QWidget *const order[] = {m_tree,
        m_addGroup,
        m_addItem,
        m_addItems,
        m_delete,
        m_moveUp,
        m_moveDown,
        m_explorer,
        m_title,
        m_document,
        m_browse,
        ok,
        cancel};
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void CResourcesDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    UpdateControls();
    // The dialog is on screen before a message about the file can appear.
    QTimer::singleShot(50, this, &CResourcesDlg::LoadTree);
}

void CResourcesDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        LoadTree();
        return;
    }
    CHelpDialog::keyPressEvent(event);
}

void CResourcesDlg::LoadTree()
{
    m_inSelectionChange = true;
    m_current = nullptr;
    m_tree->clear();
    m_inSelectionChange = false;
    if (m_config.Load() == 1)
        PromptMessage(IDS_NO_CONFIGURATION, PromptButtons::MB_OK);
    for (int g = 0; g < m_config.GetGroupCount(); ++g) {
        const CResourcesGroup &group = *m_config.GetGroup(g);
        QTreeWidgetItem *node = MakeNode(true, group.GetDisplayName());
        m_tree->addTopLevelItem(node);
        for (const CResourcesItem &item : group.GetItems())
            node->addChild(MakeNode(false, item.displayName, item.path));
        node->setExpanded(true);
    }
    if (QTreeWidgetItem *first = m_tree->topLevelItem(0)) {
        m_tree->setCurrentItem(first);
        m_tree->scrollToItem(first);
    } else {
        UpdateControls();
    }
}

void CResourcesDlg::UpdateControls()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // The boxes keep what was typed for the node they show, a path to correct included.
    // Without a node they show nothing, rather than what a deleted node or another file held.
    if (node != m_current || !node) {
        m_current = node;
        const bool item = node && !IsGroup(node);
        m_title->setText(node ? node->data(0, TITLE_ROLE).toString() : QString());
        m_document->setText(item ? node->data(0, PATH_ROLE).toString() : QString());
        for (QWidget *control : std::initializer_list<QWidget *>{m_documentLabel, m_document, m_browse})
            control->setEnabled(item);
    }
    m_title->setEnabled(node != nullptr);
    const bool hasGroups = m_tree->topLevelItemCount() > 0;
    m_addItem->setEnabled(hasGroups);
    m_addItems->setEnabled(hasGroups);
    const QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    const auto sibling = [&](int step) {
        if (!node)
            return false;
        const int index = parent ? parent->indexOfChild(node) : m_tree->indexOfTopLevelItem(node);
        const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
        if (index + step >= 0 && index + step < count)
            return true;
        if (!parent)
            return false;
        const int group = m_tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(parent)) + step;
        return group >= 0 && group < m_tree->topLevelItemCount();
    };
    m_moveUp->setEnabled(sibling(-1));
    m_moveDown->setEnabled(sibling(1));
    m_delete->setEnabled(node != nullptr);
    m_explorer->setEnabled(node && !m_document->text().isEmpty());
}

bool CResourcesDlg::ValidateCurrent(bool messages)
{
    QTreeWidgetItem *node = m_current;
    if (!node)
        return true;
    if (m_title->text().isEmpty()) {
        if (messages)
            PromptMessage(
                IsGroup(node) ? IDS_GROUP_TITLE : IDS_ITEM_TITLE, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_title->setFocus(Qt::OtherFocusReason);
        m_title->selectAll();
        return false;
    }
    if (IsGroup(node))
        return true;
    const SResourcePath resolved = m_config.SetItem(m_document->text());
    if (!m_document->text().isEmpty() && FileExists(resolved.full)) {
        node->setData(0, PATH_ROLE, resolved.stored);
        return true;
    }
    if (!messages)
        return false;
    if (PromptMessage(IDS_BAD_DOCUMENT, PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING)
        == PromptButtons::IDYES) {
        m_document->setFocus(Qt::OtherFocusReason);
        m_document->selectAll();
        return false;
    }
    node->setData(0, PATH_ROLE, resolved.stored);
    return true;
}

void CResourcesDlg::OnSelectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (m_moving || m_inSelectionChange)
        return;
    if (previous && previous == m_current && !ValidateCurrent(false)) {
        // The view applies its own selection after telling of the change (a click selects the row
        // clicked once this returns), so the node is selected again only after that; until then the
        // fields go on showing it.
        m_inSelectionChange = true;
        QTimer::singleShot(0, this, [this, previous, current] { OnLeftInvalidNode(previous, current); });
        return;
    }
    UpdateControls();
}

void CResourcesDlg::OnLeftInvalidNode(QTreeWidgetItem *previous, QTreeWidgetItem *current)
{
    m_inSelectionChange = false;
    // A reload or a delete since then took the node away, and the fields with it.
    if (m_current != previous) {
        UpdateControls();
        return;
    }
    m_inSelectionChange = true;
    m_tree->setCurrentItem(previous);
    if (ValidateCurrent(true)) {
        if (current && m_tree->indexFromItem(current).isValid())
            m_tree->setCurrentItem(current);
    } else {
        // The box to correct keeps the focus once the message's window has given it back.
        QPointer<QWidget> focus = QApplication::focusWidget();
        QTimer::singleShot(0, this, [focus] {
            if (focus)
                focus->setFocus(Qt::OtherFocusReason);
        });
    }
    m_inSelectionChange = false;
    UpdateControls();
}

void CResourcesDlg::OnTitleEdited(const QString &text)
{
    if (QTreeWidgetItem *node = m_tree->currentItem()) {
        node->setData(0, TITLE_ROLE, text);
        node->setText(0, Label(text));
    }
}

int CResourcesDlg::CountItems() const
{
    int count = 0;
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g)
        count += m_tree->topLevelItem(g)->childCount();
    return count;
}

bool CResourcesDlg::RefuseItems(int adding)
{
    if (CountItems() + adding <= CResourcesConfig::MAX_ITEMS)
        return false;
    PromptMessage(IDS_TOO_MANY_ITEMS, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    return true;
}

void CResourcesDlg::OnAddGroup()
{
    if (!ValidateCurrent(true))
        return;
    if (m_tree->topLevelItemCount() >= CResourcesConfig::MAX_GROUPS) {
        PromptMessage(IDS_TOO_MANY_GROUPS, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return;
    }
    QTreeWidgetItem *node = MakeNode(true, u"New Group"_s);
    m_tree->addTopLevelItem(node);
    m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
    m_title->selectAll();
    m_title->setFocus(Qt::OtherFocusReason);
}

std::pair<QTreeWidgetItem *, QTreeWidgetItem *> CResourcesDlg::InsertionPoint() const
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return {m_tree->topLevelItem(m_tree->topLevelItemCount() - 1), nullptr};
    if (IsGroup(node))
        return {node, node->childCount() > 0 ? node->child(node->childCount() - 1) : nullptr};
    return {node->parent(), node};
}

void CResourcesDlg::OnAddItem()
{
    if (!ValidateCurrent(true) || RefuseItems(1))
        return;
    const auto [group, after] = InsertionPoint();
    if (!group)
        return;
    QTreeWidgetItem *node = MakeNode(false, u"New Item"_s);
    InsertAfter(group, after, node);
    m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
    m_title->selectAll();
    m_title->setFocus(Qt::OtherFocusReason);
}

void CResourcesDlg::OnAddItems()
{
    if (!ValidateCurrent(true))
        return;
    QStringList paths = QFileDialog::getOpenFileNames(this,
        LoadResString(IDS_SELECT_DOCUMENTS),
        m_config.GetFolder(),
        FileFilter(),
        nullptr,
        QFileDialog::DontUseNativeDialog);
    if (paths.isEmpty() || RefuseItems(int(paths.size())))
        return;
    const auto [group, after] = InsertionPoint();
    if (!group)
        return;
    const SResourcePath first = m_config.SetItem(paths.first());
    if (first.stored.compare(first.full, Qt::CaseInsensitive) == 0
        && PromptMessage(IDS_COPY_TO_RESOURCES, PromptButtons::MB_YESNO) == PromptButtons::IDYES) {
        CLibraryCopyUi ui(this);
        SLibraryCopyRequest request;
        request.sourceFolder = first.folder;
        request.sourceLocation = LibraryLocation::OTHER_FOLDER;
        request.targetFolder = m_config.GetFolder();
        request.targetLocation = LibraryLocation::RESOURCES;
        for (const QString &path : paths)
            request.otherFiles.append(QFileInfo(path).fileName());
        QStringList copied;
        request.otherResults = &copied;
        request.ui = &ui;
        const unsigned result = CopyLibraryFiles(request);
        if (result & (LibraryCopyResult::CANCELLED | LibraryCopyResult::NO_TARGET_FOLDER))
            return;
        paths.clear();
        for (const QString &name : copied) {
            if (!name.isEmpty())
                paths.append(m_config.GetFolder() + u'/' + name);
        }
    }
    QTreeWidgetItem *last = after;
    QTreeWidgetItem *node = nullptr;
    for (const QString &path : paths) {
        const SResourcePath resolved = m_config.SetItem(path);
        node = MakeNode(false, resolved.fileName, resolved.stored);
        InsertAfter(group, last, node);
        last = node;
    }
    if (node) {
        m_tree->setCurrentItem(node);
        m_tree->scrollToItem(node);
    }
}

void CResourcesDlg::OnDelete()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    const unsigned message = !IsGroup(node) ? IDS_DELETE_ITEM
        : node->childCount() > 0            ? IDS_DELETE_GROUP_WITH_ITEMS
                                            : IDS_DELETE_GROUP;
    if (ShowLibraryMessage(message, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION, {node->text(0)})
        != PromptButtons::IDYES)
        return;
    m_inSelectionChange = true;
    m_current = nullptr;
    delete node;
    m_inSelectionChange = false;
    UpdateControls();
}

void CResourcesDlg::OnMove(int step)
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    QTreeWidgetItem *parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : m_tree->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    m_moving = true;
    const bool expanded = node->isExpanded();
    if (index + step >= 0 && index + step < count) {
        if (parent) {
            parent->takeChild(index);
            parent->insertChild(index + step, node);
        } else {
            m_tree->takeTopLevelItem(index);
            m_tree->insertTopLevelItem(index + step, node);
        }
    } else if (parent) {
        QTreeWidgetItem *group = m_tree->topLevelItem(m_tree->indexOfTopLevelItem(parent) + step);
        if (group) {
            parent->takeChild(index);
            group->insertChild(step < 0 ? group->childCount() : 0, node);
            group->setExpanded(true);
        }
    }
    node->setExpanded(expanded);
    m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
    m_current = node;
    m_moving = false;
    UpdateControls();
    m_tree->setFocus(Qt::OtherFocusReason);
}

void CResourcesDlg::OnBrowse()
{
    const SResourcePath resolved = m_config.SetItem(m_document->text());
    const QString start =
        !resolved.folder.isEmpty() && IsDirectory(resolved.folder) ? resolved.folder : m_config.GetFolder();
    const QString chosen = QFileDialog::getOpenFileName(this,
        LoadResString(IDS_SELECT_DOCUMENTS),
        start + u'/' + resolved.fileName,
        FileFilter(),
        nullptr,
        QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        m_document->setText(m_config.SetItem(chosen).stored);
}

void CResourcesDlg::OnExplorer()
{
    if (!m_tree->currentItem())
        return;
    const SResourcePath resolved = m_config.SetItem(m_document->text());
    // The file manager shows the document's folder; the document itself is not opened.
    GetShellOpener().Open(resolved.folder, [](const QString &) { return true; });
}

void CResourcesDlg::StoreTree()
{
    m_config.ClearGroups();
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *group = m_tree->topLevelItem(g);
        m_config.AppendGroup(group->data(0, TITLE_ROLE).toString());
        for (int k = 0; k < group->childCount(); ++k) {
            const QTreeWidgetItem *item = group->child(k);
            m_config.AddItem(g, item->data(0, PATH_ROLE).toString(), item->data(0, TITLE_ROLE).toString());
        }
    }
}

void CResourcesDlg::accept()
{
    if (!ValidateCurrent(true))
        return;
    StoreTree();
    QString reason;
    if (!m_config.Save(&reason)) {
        // Nothing is lost: the tree stays for another try, and the file is as it was.
        ShowLibraryMessage(IDS_NOT_SAVED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {reason});
        return;
    }
    QDialog::accept();
}

bool RunResourcesEditor(QWidget *parent)
{
    CResourcesDlg dialog(GetResourcesConfig(), parent);
    return dialog.exec() == QDialog::Accepted;
}
