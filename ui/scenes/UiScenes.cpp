// The pictures of the dialog bases and shared controls.

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "scenes/SceneRegistry.h"
#include "ui/AnalysisTreeModel.h"
#include "ui/ControlLayout.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HelpDialog.h"
#include "ui/HelpPropertyPage.h"
#include "ui/HelpPropertySheet.h"
#include "ui/ImageListManager.h"
#include "ui/ListCtrlEx.h"
#include "ui/MenuButton.h"
#include "ui/MenuResources.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/ThemeButton.h"
#include "ui/XPMenuButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QPushButton *Button(const QString &text, int id, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("id", id);
    return button;
}

// A dialog as the program's dialogs are built: fields, "?" and Video Help buttons, OK and Cancel.
class CSampleDlg : public CHelpDialog
{
public:
    CSampleDlg()
        : CHelpDialog(640)
    {
        setWindowTitle(u"Hazard Properties"_s);
        auto *layout = new QVBoxLayout(this);
        auto *form = new QGridLayout;
        auto *nameLabel = new QLabel(u"&Name:"_s, this);
        form->addWidget(nameLabel, 0, 0);
        auto *name = new QLineEdit(u"Crushing between platen and bed"_s, this);
        nameLabel->setBuddy(name);
        name->setProperty("id", 1001);
        form->addWidget(name, 0, 1);
        auto *causeLabel = new QLabel(u"&Cause:"_s, this);
        form->addWidget(causeLabel, 1, 0);
        auto *cause = new QLineEdit(u"Closing tool, hands in the die area"_s, this);
        causeLabel->setBuddy(cause);
        cause->setProperty("id", 1002);
        form->addWidget(cause, 1, 1);
        auto *check = new QCheckBox(u"&Temporary item"_s, this);
        check->setProperty("id", 1003);
        form->addWidget(check, 2, 1);
        layout->addLayout(form);
        layout->addStretch(1);
        auto *buttons = new QHBoxLayout;
        auto *help = Button(u"?"_s, IDC_HELP_BUTTON, this);
        help->setFixedSize(26, 24);
        help->hide();
        auto *video = new CThemeButton(this);
        video->setText(u"Video Help"_s);
        video->setProperty("id", IDC_VIDEO_HELP);
        video->setMinimumWidth(110);
        buttons->addWidget(help);
        buttons->addWidget(video);
        buttons->addStretch(1);
        auto *ok = Button(u"OK"_s, 1, this);
        ok->setDefault(true);
        buttons->addWidget(ok);
        buttons->addWidget(Button(u"Cancel"_s, 2, this));
        layout->addLayout(buttons);
        AddVideo(1, u"Identifying hazards"_s);
        AddVideo(2, u"Scoring a risk"_s);
        AddVideo(3, u"Attaching photos"_s);
    }
};

// A page of a sheet or wizard with a few fields.
class CSamplePage : public CHelpPropertyPage
{
public:
    CSamplePage(unsigned id, const QString &title, const QString &intro)
        : CHelpPropertyPage(id, title)
    {
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(intro, this);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        auto *group = new QGroupBox(u"Options"_s, this);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(new QCheckBox(u"Number the items of the analysis"_s, group));
        groupLayout->addWidget(new QCheckBox(u"Show temporary items"_s, group));
        layout->addWidget(group);
        layout->addStretch(1);
    }
};

QImage RenderDialog(const SSceneContext &)
{
    CSampleDlg dlg;
    return GrabWidget(dlg, QSize(440, 200));
}

QImage RenderSheet(bool wizard)
{
    CHelpPropertySheet sheet(wizard ? u"New Analysis Wizard"_s : u"Options"_s);
    sheet.AddPage(new CSamplePage(701,
        u"General"_s,
        wizard ? u"This wizard creates a new analysis. Choose what the analysis describes."_s
               : u"Settings that apply to every analysis."_s));
    sheet.AddPage(new CSamplePage(702, u"Items"_s, u"How items are shown in the tree."_s));
    if (wizard)
        sheet.SetWizardMode();
    return GrabWidget(sheet, QSize(460, 320));
}

// A resizable dialog: a list that grows, buttons that follow the right and bottom edges.
QImage RenderLayout(bool grown)
{
    QWidget dlg;
    dlg.setWindowTitle(u"Resizable dialog"_s);
    dlg.resize(420, 260);
    auto *list = new CEmptyTextListCtrl(&dlg);
    list->setProperty("id", 1001);
    list->setGeometry(12, 12, 300, 236);
    list->InsertColumn(0, u"Sub-process"_s, LVCFMT_LEFT, 180);
    list->InsertColumn(1, u"Tasks"_s, LVCFMT_RIGHT, 100);
    const QStringList names = {u"Press"_s, u"Conveyor"_s, u"Robot cell"_s, u"Palletiser"_s};
    for (int k = 0; k < names.size(); ++k) {
        list->InsertItem(k, names[k]);
        list->SetItemText(k, 1, QString::number(3 + k));
    }
    const QStringList captions = {u"OK"_s, u"Cancel"_s, u"&Add..."_s, u"&Remove"_s};
    for (int k = 0; k < captions.size(); ++k) {
        auto *button = Button(captions[k], k < 2 ? k + 1 : 1010 + k, &dlg);
        button->setGeometry(324, 12 + k * 32, 84, 26);
    }
    CControlLayout layout(&dlg, 0, false);
    layout.AddControl(1001, 53, 100, 100);
    for (int id : {1, 2, 1012, 1013})
        layout.AddControl(id, 2, 100, 100);
    if (grown) {
        dlg.resize(560, 340);
        layout.Resize(560, 340);
    }
    return GrabWidget(dlg, dlg.size());
}

QImage RenderImageLists(const SSceneContext &)
{
    const CImageListManager &manager = GetImageListManager();
    constexpr int margin = 10;
    constexpr int labelWidth = 150;
    constexpr int perRow = 17;
    int height = margin;
    int width = 0;
    for (int list = 0; list < IMAGE_LIST_COUNT; ++list) {
        const CImageList *images = manager.GetImageList(list);
        const int rows = (images->GetImageCount() + perRow - 1) / perRow;
        height += rows * (images->GetImageSize().height() + 4) + 6;
        width = std::max(
            width, labelWidth + std::min(perRow, images->GetImageCount()) * (images->GetImageSize().width() + 4));
    }
    QImage picture(width + 2 * margin, height + margin, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QApplication::palette().color(QPalette::Base));
    QPainter painter(&picture);
    painter.setFont(QApplication::font());
    int y = margin;
    for (int list = 0; list < IMAGE_LIST_COUNT; ++list) {
        const CImageList *images = manager.GetImageList(list);
        const QSize size = images->GetImageSize();
        painter.setPen(QApplication::palette().color(QPalette::Text));
        painter.drawText(QRect(margin, y, labelWidth, size.height() + 4),
            Qt::AlignLeft | Qt::AlignVCenter,
            u"List %1: %2 x %3, %4"_s.arg(list).arg(size.width()).arg(size.height()).arg(images->GetImageCount()));
        for (int k = 0; k < images->GetImageCount(); ++k) {
            const int x = margin + labelWidth + (k % perRow) * (size.width() + 4);
            const int row = k / perRow;
            images->Draw(painter, k, QPoint(x, y + row * (size.height() + 4) + 2));
        }
        y += ((images->GetImageCount() + perRow - 1) / perRow) * (size.height() + 4) + 6;
    }
    return picture;
}

QImage RenderButtons(const SSceneContext &)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    const CImageList *filter = GetImageListManager().GetImageList(6);
    auto themeButton = [&](const QString &text, int align) {
        auto *button = new CThemeButton(&window);
        button->setText(text);
        button->SetAlign(align, false);
        button->SetBitmaps(filter->GetImage(0), QColor(Qt::magenta));
        button->setMinimumSize(110, 48);
        return button;
    };
    const QStringList alignNames = {
        u"Image left"_s, u"Image right"_s, u"Image above"_s, u"Image below"_s, u"No placement"_s};
    for (int align = 0; align < 5; ++align)
        grid->addWidget(themeButton(alignNames[align], align), 0, align);

    CThemeButton *flat = themeButton(u"Flat"_s, 0);
    CThemeButton *hot = themeButton(u"Hot"_s, 0);
    CThemeButton *pressed = themeButton(u"Pressed"_s, 0);
    pressed->setDown(true);
    CThemeButton *checked = themeButton(u"Checked"_s, 0);
    checked->SetCheckBoxMode(true);
    checked->setChecked(true);
    CThemeButton *disabled = themeButton(u"Disabled"_s, 0);
    disabled->setEnabled(false);
    for (int k = 0; CThemeButton * button : {flat, hot, pressed, checked, disabled})
        grid->addWidget(button, 1, k++);

    auto *classic = new CImageButton(&window);
    classic->setText(u"Not flat, default"_s);
    classic->SetFlat(false, false);
    classic->setDefault(true);
    classic->SetBitmaps(filter->GetImage(0), QColor(Qt::magenta));
    classic->setMinimumSize(110, 48);
    grid->addWidget(classic, 2, 0);
    auto *toolbar = themeButton(u"Toolbar look"_s, 0);
    toolbar->SetToolbarStyle(true, false);
    grid->addWidget(toolbar, 2, 1);
    auto *menu = new CMenuButton(&window);
    menu->setFixedSize(24, 24);
    grid->addWidget(menu, 2, 2, Qt::AlignCenter);
    auto *split = new CXPMenuButton(&window);
    split->setText(u"&Convert"_s);
    split->LoadMenu(IDR_VIDEO_HELP_MENU);
    split->setMinimumSize(110, 28);
    grid->addWidget(split, 2, 3);
    auto *whole = new CXPMenuButton(&window);
    whole->setText(u"&More"_s);
    whole->LoadMenu(IDR_VIDEO_HELP_MENU);
    whole->SetSplitArrow(false);
    whole->setMinimumSize(110, 28);
    grid->addWidget(whole, 2, 4);

    window.resize(620, 190);
    window.show();
    // The hover look comes from the mouse entering the button.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), hot->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(hot, &enter);
    return GrabWidget(window, window.size());
}

QImage RenderVideoMenu(const SSceneContext &)
{
    CSampleDlg dlg;
    const QImage dialog = GrabWidget(dlg, QSize(440, 200));
    auto *video = qobject_cast<CThemeButton *>(dlg.findChild<CThemeButton *>());
    QImage menuPicture;
    QTimer::singleShot(0, &dlg, [&menuPicture] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup)
            return;
        popup->setActiveAction(popup->actions().value(1));
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        menuPicture = popup->grab().toImage();
        popup->close();
    });
    video->click();
    if (menuPicture.isNull())
        return {};
    // The menu drops below the button's left edge.
    const QPoint at = video->mapTo(&dlg, QPoint(0, video->height()));
    QImage picture(std::max(dialog.width(), at.x() + menuPicture.width()),
        std::max(dialog.height(), at.y() + menuPicture.height()),
        QImage::Format_ARGB32_Premultiplied);
    picture.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.drawImage(0, 0, dialog);
    painter.drawImage(at, menuPicture);
    return picture;
}

std::unique_ptr<CEmptyTextListCtrl> SampleList(int rows)
{
    auto list = std::make_unique<CEmptyTextListCtrl>();
    list->InsertColumn(0, u"Hazard"_s, LVCFMT_LEFT, 190);
    list->InsertColumn(1, u"Risk"_s, LVCFMT_CENTER, 70);
    list->InsertColumn(2, u"Person responsible"_s, LVCFMT_LEFT, 120);
    list->SetImageList(GetImageListManager().GetImageList(2), LVSIL_STATE);
    list->emptyText = u"No hazards have been identified for this task."_s;
    const QStringList hazards = {u"Crushing between platen and bed"_s,
        u"Entanglement at the feed rollers"_s,
        u"Ejected parts"_s,
        u"Noise during long production runs of thick sheet"_s,
        u"Slips on oil around the machine base"_s};
    const QStringList risks = {u"High"_s, u"Medium"_s, u"Low"_s, u"Medium"_s, u"Low"_s};
    for (int k = 0; k < rows; ++k) {
        list->InsertItem(k, hazards[k % hazards.size()]);
        list->SetItemText(k, 1, risks[k % risks.size()]);
        list->SetItemText(k, 2, u"Maintenance supervisor of the press shop"_s);
        list->SetCheck(k, k % 2 == 0 ? CHECK_CHECKED : CHECK_UNCHECKED);
    }
    return list;
}

QImage RenderList(bool focused, bool enabled, int rows)
{
    auto list = SampleList(rows);
    if (rows > 1) {
        list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    }
    list->setEnabled(enabled);
    list->SetShowSelAlways(true);
    // Shown alone, the list would take the focus as the window's only control.
    if (!focused)
        list->setFocusPolicy(Qt::NoFocus);
    return GrabWidget(*list, QSize(400, 170), focused ? list.get() : nullptr);
}

// The owner-drawn list: a first column too long for one line wraps onto the row's second line.
QImage RenderTwoLineList(const SSceneContext &)
{
    CListCtrlEx list;
    list.InsertColumn(0, u"Measure"_s, LVCFMT_LEFT, 200);
    list.InsertColumn(1, u"Status"_s, LVCFMT_LEFT, 90);
    list.InsertColumn(2, u"Due"_s, LVCFMT_RIGHT, 100);
    list.SetImageList(GetImageListManager().GetImageList(5), LVSIL_SMALL);
    const QStringList measures = {u"Fixed guard"_s,
        u"Interlocked guard with guard locking on the loading door of the press"_s,
        u"Two-hand control"_s,
        u"Light curtain at the rear access, muting during the conveyor transfer"_s};
    const QStringList status = {u"Done"_s, u"In progress"_s, u"Planned"_s, u"Not started yet"_s};
    for (int k = 0; k < measures.size(); ++k) {
        list.InsertItem(k, measures[k], 1);
        list.SetItemText(k, 1, status[k]);
        list.SetItemText(k, 2, u"2027-0%1-15"_s.arg(k + 1));
    }
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return GrabWidget(list, QSize(420, 200), &list);
}

QImage RenderAnalysisTree(const SSceneContext &context)
{
    // Every record class an analysis can hold must be linked in to read the file.
    if (GetRecordClasses().empty())
        return {};
    CQuillestraDoc doc;
    if (!doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    CAnalysisTreeModel model;
    model.SetRoot(doc.GetAnalysisInfo());
    CObjectTreeCtrl tree;
    tree.setModel(&model);
    tree.SetNumbering(true);
    tree.expandAll();
    tree.setCurrentIndex(model.index(0, 0));
    const QImage picture = GrabWidget(tree, QSize(360, 420), &tree);
    tree.setModel(nullptr);
    model.SetRoot(nullptr);
    return picture;
}

void RegisterUiScenes(CSceneRegistry &registry)
{
    registry.Add(u"help-dialog"_s, RenderDialog);
    registry.Add(u"property-sheet"_s, [](const SSceneContext &) { return RenderSheet(false); });
    registry.Add(u"wizard"_s, [](const SSceneContext &) { return RenderSheet(true); });
    registry.Add(u"layout-before"_s, [](const SSceneContext &) { return RenderLayout(false); });
    registry.Add(u"layout-after"_s, [](const SSceneContext &) { return RenderLayout(true); });
    registry.Add(u"image-lists"_s, RenderImageLists);
    registry.Add(u"buttons"_s, RenderButtons);
    registry.Add(u"video-help-menu"_s, RenderVideoMenu);
    registry.Add(u"list-focused"_s, [](const SSceneContext &) { return RenderList(true, true, 5); });
    registry.Add(u"list-unfocused"_s, [](const SSceneContext &) { return RenderList(false, true, 5); });
    registry.Add(u"list-disabled"_s, [](const SSceneContext &) { return RenderList(false, false, 5); });
    registry.Add(u"list-empty"_s, [](const SSceneContext &) { return RenderList(false, true, 0); });
    registry.Add(u"list-two-line"_s, RenderTwoLineList);
    registry.Add(u"analysis-tree"_s, RenderAnalysisTree);
}

const CSceneRegistration registration(&RegisterUiScenes);

} // namespace
