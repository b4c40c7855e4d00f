#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/ui/MainFrame.h"
#include "library/LibraryPaths.h"
#include "platform/shell/RecordingShellOpener.h"
#include "resourcesmenu/ui/ResourcesDlg.h"
#include "resourcesmenu/ui/ResourcesMenu.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class ResourcesMenuFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        const QString library = m_folder.filePath(u"Library"_s);
        m_resources = library + u"/Resources"_s;
        ASSERT_TRUE(QDir().mkpath(m_resources));
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library);
    }
    void WriteResources(const QByteArray &text) const
    {
        QFile file(m_resources + u"/Resources.ini"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void Touch(const QString &name) const
    {
        QFile file(m_resources + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QMenu *ResourcesMenu() const
    {
        for (QAction *title : Frame()->menuBar()->actions()) {
            if (title->text() == u"Re&sources"_s)
                return title->menu();
        }
        return nullptr;
    }

    QString m_resources;
};

} // namespace

TEST_F(ResourcesMenuFrameTest, ItemChosenFromTheMenuGoesToTheOpener)
{
    Touch(u"Press.pdf"_s);
    WriteResources("[Groups]\r\nCount=2\r\n[Group1]\r\nDisplayName=&Manuals\r\n"
                   "Item1=Press.pdf\r\nItem1DisplayName=Press manual\r\n"
                   "[Group2]\r\nDisplayName=Forms\r\nItem1=Form.pdf\r\nItem1DisplayName=Form\r\n");
    CScopedRecordingShellOpener opener;
    Start({});
    ASSERT_TRUE(Frame());

    QString menuTitle;
    QAction *item = OpenMenuCommand(*Frame(), ResourcesMenu::ITEM_FIRST, &menuTitle);
    ASSERT_TRUE(item);
    EXPECT_EQ(menuTitle, u"Re&sources"_s);
    EXPECT_EQ(item->text(), u"Press manual"_s);
    QStringList groups;
    for (QAction *action : ResourcesMenu()->actions()) {
        if (action->menu() && action->text() != u"Menu St&yle"_s)
            groups.append(action->text());
    }
    EXPECT_EQ(groups, (QStringList{u"&Manuals"_s, u"Forms"_s}));
    EXPECT_EQ(ResourcesMenu()->actions().last()->text(), u"C&ustomize..."_s);

    item->trigger();
    EXPECT_EQ(opener->GetOpened(), QStringList{m_resources + u"/Press.pdf"_s});
}

// Where no program opens a document, the item chosen from the menu says which kind of document lacks a
// viewer: Word, Excel and Acrobat documents by name (any case of the extension), others by extension.
TEST_F(ResourcesMenuFrameTest, ADocumentWithoutAViewerIsNamedByItsKind)
{
    const struct
    {
        const char *label;
        QString file;
        QString message;
    } cases[] = {
        {"doc", u"Press.doc"_s, u"is a Microsoft Word document. No viewer was found"_s},
        {"xls", u"Sheet.XLS"_s, u"is a Microsoft Excel document. No viewer was found"_s},
        {"pdf", u"Manual.Pdf"_s, u"is an Adobe Acrobat document. No viewer was found"_s},
        {"other", u"Drawing.odx"_s, u"has an extension of 'ODX'. No viewer was found"_s},
    };
    QByteArray text = "[Groups]\r\nCount=1\r\n[Group1]\r\nDisplayName=Documents\r\n";
    int number = 0;
    for (const auto &c : cases) {
        Touch(c.file);
        const QByteArray item = "Item" + QByteArray::number(++number);
        text += item + "=" + c.file.toUtf8() + "\r\n" + item + "DisplayName=" + c.label + "\r\n";
    }
    WriteResources(text);
    CScopedRecordingShellOpener opener(false);
    Start({});
    ASSERT_TRUE(Frame());

    int id = ResourcesMenu::ITEM_FIRST;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        m_prompt->ClearShown();
        QAction *item = OpenMenuCommand(*Frame(), id++);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QString::fromLatin1(c.label));
        item->trigger();
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_TRUE(m_prompt->GetShown()[0].text.contains(c.message)) << m_prompt->GetShown()[0].text.toStdString();
    }
    EXPECT_EQ(opener->GetOpened().size(), std::size(cases));
}

TEST_F(ResourcesMenuFrameTest, MenuHoldsAtMostAHundredItemsWithANote)
{
    QByteArray text = "[Groups]\r\nCount=2\r\n";
    for (int g = 1; g <= 2; ++g) {
        text += "[Group" + QByteArray::number(g) + "]\r\nDisplayName=G" + QByteArray::number(g) + "\r\n";
        for (int k = 1; k <= 60; ++k)
            text += "Item" + QByteArray::number(k) + "=d.pdf\r\nItem" + QByteArray::number(k) + "DisplayName=D\r\n";
    }
    WriteResources(text);
    const int headings = 1;
    m_settings.Store().SetValue(81, &headings, nullptr);
    Start({});
    ASSERT_TRUE(Frame());

    int items = 0;
    bool note = false;
    for (QAction *action : ResourcesMenu()->actions()) {
        const int id = action->property("id").toInt();
        if (id >= ResourcesMenu::ITEM_FIRST && id < ResourcesMenu::ITEM_FIRST + ResourcesMenu::ITEM_COUNT)
            ++items;
        EXPECT_FALSE(id >= ResourcesMenu::STYLE_FIRST && id < ResourcesMenu::STYLE_FIRST + ResourcesMenu::STYLE_COUNT);
        note = note || action->objectName() == QString::fromUtf16(ResourcesMenu::NOTE_NAME);
    }
    EXPECT_EQ(items, 100);
    EXPECT_TRUE(note);
}

TEST_F(ResourcesMenuFrameTest, CustomizeAddsAnItemThatTheMenuShows)
{
    Touch(u"Checklist.pdf"_s);
    Start({});
    ASSERT_TRUE(Frame());
    QAction *customize = OpenMenuCommand(*Frame(), ResourcesMenu::CUSTOMIZE);
    ASSERT_TRUE(customize);
    m_prompt->ClearShown();

    OnNextModal<CResourcesDlg>([this](CResourcesDlg *dialog) {
        auto *title = FindControl<QLineEdit>(dialog, CResourcesDlg::IDC_TITLE);
        auto *document = FindControl<QLineEdit>(dialog, CResourcesDlg::IDC_DOCUMENT);
        if (!title || !document) {
            ADD_FAILURE() << "no title or document box";
            return dialog->reject();
        }
        // The file is read once the dialog shows, with a message that it is missing.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_prompt->GetShown().isEmpty(); }, 1000));
        FindControl<QPushButton>(dialog, CResourcesDlg::IDC_ADD_GROUP)->click();
        title->selectAll();
        QTest::keyClicks(title, u"&Safety"_s);
        FindControl<QPushButton>(dialog, CResourcesDlg::IDC_ADD_ITEM)->click();
        title->selectAll();
        QTest::keyClicks(title, u"Checklist"_s);
        QTest::keyClicks(document, u"Checklist.pdf"_s);
        FindControl<QPushButton>(dialog, CResourcesDlg::IDC_OK)->click();
    });
    customize->trigger();

    QFile file(m_resources + u"/Resources.ini"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("DisplayName=&Safety")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Item1=Checklist.pdf")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Item1DisplayName=Checklist")) << saved.toStdString();
    QAction *item = OpenMenuCommand(*Frame(), ResourcesMenu::ITEM_FIRST);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), u"Checklist"_s);
}

// A file replaced while the program runs (a library update copies the shared one) shows as the menu
// next opens, whether the new file is the same size as the old one or longer.
TEST_F(ResourcesMenuFrameTest, TheMenuShowsTheFileAsItIsWhenItOpens)
{
    const QByteArray old = "[Groups]\r\nCount=1\r\n[Group1]\r\nDisplayName=Manuals\r\n"
                           "Item1=Press.pdf\r\nItem1DisplayName=Press manual\r\n";
    WriteResources(old);
    {
        // Written a while before the replacements, which are written now.
        QFile file(m_resources + u"/Resources.ini"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    Start({});
    ASSERT_TRUE(Frame());
    QAction *item = OpenMenuCommand(*Frame(), ResourcesMenu::ITEM_FIRST);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), u"Press manual"_s);

    const struct
    {
        const char *label;
        QByteArray text;
        QString shown; // group: item, for every item of the menu
    } replacements[] = {
        {"the same size",
            "[Groups]\r\nCount=1\r\n[Group1]\r\nDisplayName=Manuals\r\n"
            "Item1=Lathe.pdf\r\nItem1DisplayName=Lathe manual\r\n",
            u"Manuals: Lathe manual"_s},
        {"longer",
            "[Groups]\r\nCount=2\r\n[Group1]\r\nDisplayName=Forms\r\n"
            "Item1=Form.pdf\r\nItem1DisplayName=Lockout form\r\n[Group2]\r\nDisplayName=Manuals\r\n",
            u"Forms: Lockout form"_s},
    };
    ASSERT_EQ(replacements[0].text.size(), old.size());
    for (const auto &replacement : replacements) {
        SCOPED_TRACE(replacement.label);
        WriteResources(replacement.text);
        QMenu *menu = ResourcesMenu();
        menu->popup(QPoint());
        menu->hide();
        QStringList shown;
        for (QAction *action : menu->actions()) {
            if (action->menu() && action->text() != u"Menu St&yle"_s) {
                for (QAction *entry : action->menu()->actions())
                    shown.append(action->text() + u": "_s + entry->text());
            }
        }
        EXPECT_EQ(shown.join(u"; "_s).toStdString(), replacement.shown.toStdString());
    }
}

// The four menu styles are chosen from the Resources menu's own Menu Style submenu: each lays the
// groups out its way, is remembered, and is the one checked.
TEST_F(ResourcesMenuFrameTest, EachMenuStyleIsChosenFromTheMenuAndLaysTheGroupsOut)
{
    WriteResources("[Groups]\r\nCount=2\r\n[Group1]\r\nDisplayName=&Manuals\r\n"
                   "Item1=Press.pdf\r\nItem1DisplayName=Press manual\r\n"
                   "[Group2]\r\nDisplayName=Forms\r\nItem1=Form.pdf\r\nItem1DisplayName=Form\r\n");
    Start({});
    ASSERT_TRUE(Frame());
    // What the menu shows, one entry a line: a submenu in brackets, a heading, an item, "-".
    const auto layout = [this] {
        QStringList lines;
        for (QAction *action : ResourcesMenu()->actions()) {
            const int id = action->property("id").toInt();
            if (action->isSeparator())
                lines << u"-"_s;
            else if (action->menu() && action->menu()->title() != u"Menu St&yle"_s)
                lines << u"["_s + action->text() + u"]"_s;
            else if (id >= ResourcesMenu::HEADING_FIRST && id < ResourcesMenu::ITEM_FIRST)
                lines << u"heading "_s + action->text();
            else
                lines << action->text();
        }
        return lines;
    };
    const QStringList end{u"-"_s, u"Menu St&yle"_s, u"C&ustomize..."_s};
    const QList<QStringList> expected{
        QStringList{u"[&Manuals]"_s, u"[Forms]"_s} + end,
        QStringList{u"heading Manuals"_s, u"Press manual"_s, u"heading Forms"_s, u"Form"_s} + end,
        QStringList{u"heading Manuals"_s, u"Press manual"_s, u"-"_s, u"heading Forms"_s, u"Form"_s} + end,
        QStringList{u"heading Manuals"_s, u"-"_s, u"Press manual"_s, u"-"_s, u"heading Forms"_s, u"-"_s, u"Form"_s}
            + end,
    };
    for (const int style : {3, 1, 2, 0}) {
        SCOPED_TRACE(style);
        QString menuTitle;
        QAction *command = OpenMenuCommand(*Frame(), ResourcesMenu::STYLE_FIRST + style, &menuTitle);
        ASSERT_TRUE(command) << "no menu holds the style";
        EXPECT_EQ(menuTitle, u"Re&sources"_s);
        command->trigger();
        EXPECT_EQ(ResourcesMenu::GetStyle(), style);
        EXPECT_EQ(layout(), expected[style]);
        for (int k = 0; k < ResourcesMenu::STYLE_COUNT; ++k) {
            QAction *other = OpenMenuCommand(*Frame(), ResourcesMenu::STYLE_FIRST + k);
            ASSERT_TRUE(other);
            EXPECT_EQ(other->isChecked(), k == style) << k;
        }
    }
}

// The editor's tree: an item moves across the end of its group into the neighbouring group, a group
// only among groups; Delete asks with the label (no "&"), which the file still keeps; F5 drops what
// was not saved.
TEST_F(ResourcesMenuFrameTest, TheEditorMovesAcrossGroupsDeletesAndReloads)
{
    Touch(u"Press.pdf"_s);
    Touch(u"Form.pdf"_s);
    WriteResources("[Groups]\r\nCount=2\r\n[Group1]\r\nDisplayName=&Manuals\r\n"
                   "Item1=Press.pdf\r\nItem1DisplayName=Press &manual\r\n"
                   "[Group2]\r\nDisplayName=Forms\r\nItem1=Form.pdf\r\nItem1DisplayName=Form\r\n");
    Start({});
    ASSERT_TRUE(Frame());
    QAction *customize = OpenMenuCommand(*Frame(), ResourcesMenu::CUSTOMIZE);
    ASSERT_TRUE(customize);
    m_prompt->ClearShown();

    OnNextModal<CResourcesDlg>([this](CResourcesDlg *dialog) {
        auto *tree = FindControl<QTreeWidget>(dialog, CResourcesDlg::IDC_TREE);
        if (!tree) {
            ADD_FAILURE() << "no tree";
            return dialog->reject();
        }
        const auto shape = [tree] {
            QStringList lines;
            for (int g = 0; g < tree->topLevelItemCount(); ++g) {
                const QTreeWidgetItem *group = tree->topLevelItem(g);
                QStringList items;
                for (int k = 0; k < group->childCount(); ++k)
                    items << group->child(k)->text(0);
                lines << group->text(0) + u": "_s + items.join(u", "_s);
            }
            return lines;
        };
        const QStringList asRead{u"Manuals: Press manual"_s, u"Forms: Form"_s};
        // The file is read once the dialog shows.
        EXPECT_TRUE(QTest::qWaitFor([tree] { return tree->topLevelItemCount() > 0; }, 1000));
        EXPECT_EQ(shape(), asRead) << "labels show no \"&\"";
        const auto press = [this, dialog](int id) { FindControl<QPushButton>(dialog, id)->click(); };

        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        press(CResourcesDlg::IDC_MOVE_DOWN);
        EXPECT_EQ(shape(), (QStringList{u"Manuals: "_s, u"Forms: Press manual, Form"_s}))
            << "the last item of a group goes first in the next";
        EXPECT_EQ(tree->currentItem()->text(0), u"Press manual"_s);
        press(CResourcesDlg::IDC_MOVE_UP);
        EXPECT_EQ(shape(), asRead) << "the first item of a group goes last in the previous";
        tree->setCurrentItem(tree->topLevelItem(1));
        press(CResourcesDlg::IDC_MOVE_DOWN);
        EXPECT_EQ(shape(), asRead) << "the last group stays";
        press(CResourcesDlg::IDC_MOVE_UP);
        EXPECT_EQ(shape(), (QStringList{u"Forms: Form"_s, u"Manuals: Press manual"_s}));

        m_prompt->QueueAnswer(PromptButtons::IDYES);
        tree->setCurrentItem(tree->topLevelItem(1));
        press(CResourcesDlg::IDC_DELETE);
        EXPECT_EQ(shape(), QStringList{u"Forms: Form"_s});
        ASSERT_FALSE(m_prompt->GetShown().isEmpty());
        EXPECT_TRUE(m_prompt->GetShown().last().text.contains(u"'Manuals'"_s))
            << m_prompt->GetShown().last().text.toStdString();

        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_F5);
        EXPECT_EQ(shape(), asRead) << "F5 reads the file again";
        FindControl<QPushButton>(dialog, CResourcesDlg::IDC_OK)->click();
    });
    customize->trigger();

    QFile file(m_resources + u"/Resources.ini"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("DisplayName=&Manuals")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Item1DisplayName=Press &manual")) << saved.toStdString();
    EXPECT_EQ(OpenMenuCommand(*Frame(), ResourcesMenu::ITEM_FIRST)->text(), u"Press &manual"_s);
}
