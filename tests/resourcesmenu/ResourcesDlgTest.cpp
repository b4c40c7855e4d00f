#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "resourcesmenu/ResourcesConfig.h"
#include "resourcesmenu/ui/ResourcesDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The editor on a group "Manuals" with the items "Manual" and "Form", both documents of the Resources
// folder, shown as a user sees it.
class ResourcesDlgTest : public testing::Test
{
protected:
    ResourcesDlgTest()
        : m_folder(m_library.filePath(u"Resources"_s))
        , m_config(m_folder)
        , m_dialog(m_config)
    {
        QDir().mkpath(m_folder);
        for (const QString &name : {u"Manual.pdf"_s, u"Form.pdf"_s}) {
            QFile file(m_folder + u'/' + name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QFile ini(m_config.GetFile());
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Groups]\r\nCount=1\r\n[Group1]\r\nDisplayName=Manuals\r\n"
                  "Item1=Manual.pdf\r\nItem1DisplayName=Manual\r\nItem2=Form.pdf\r\nItem2DisplayName=Form\r\n");
        ini.close();
        m_dialog.show();
        tree = FindControl<QTreeWidget>(&m_dialog, CResourcesDlg::IDC_TREE);
        title = FindControl<QLineEdit>(&m_dialog, CResourcesDlg::IDC_TITLE);
        document = FindControl<QLineEdit>(&m_dialog, CResourcesDlg::IDC_DOCUMENT);
        EXPECT_TRUE(QTest::qWaitFor([this] { return tree->topLevelItemCount() == 1; }, 2000));
    }

    QTreeWidgetItem *Node(const QString &label) const
    {
        const QList<QTreeWidgetItem *> found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The highlighted rows and the node the fields edit must be one and the same.
    void ExpectShown(const QString &label, const QString &path)
    {
        QStringList highlighted;
        for (const QTreeWidgetItem *node : tree->selectedItems())
            highlighted << node->text(0);
        EXPECT_EQ(highlighted, QStringList{label});
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), label);
        EXPECT_EQ(title->text(), label);
        EXPECT_EQ(document->text(), path);
    }
    void Click(const QString &label)
    {
        QTreeWidgetItem *node = Node(label);
        ASSERT_NE(node, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(node).center());
    }

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    QTemporaryDir m_library;
    QString m_folder;
    CResourcesConfig m_config;
    CResourcesDlg m_dialog;
    QTreeWidget *tree = nullptr;
    QLineEdit *title = nullptr;
    QLineEdit *document = nullptr;
};

// A document that is not found keeps its item selected when the user chooses to correct it, whether the
// tree was left by a key or a click: the highlight, the fields and the commands stay on that item.
TEST_F(ResourcesDlgTest, AnItemToCorrectStaysSelectedAndIsWhatTheCommandsActOn)
{
    Click(u"Manual"_s);
    ExpectShown(u"Manual"_s, u"Manual.pdf"_s);
    document->setText(u"nonexist.txt"_s);

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_prompt->GetShown().size() == 1; }, 2000));
    ExpectShown(u"Manual"_s, u"nonexist.txt"_s);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == document; }, 2000));

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    Click(u"Form"_s);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_prompt->GetShown().size() == 2; }, 2000));
    ExpectShown(u"Manual"_s, u"nonexist.txt"_s);
    EXPECT_TRUE(FindControl<QPushButton>(&m_dialog, CResourcesDlg::IDC_MOVE_DOWN)->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(&m_dialog, CResourcesDlg::IDC_MOVE_UP)->isEnabled());

    // Delete asks about the item the fields show.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    FindControl<QPushButton>(&m_dialog, CResourcesDlg::IDC_DELETE)->click();
    ASSERT_EQ(m_prompt->GetShown().size(), 3);
    EXPECT_TRUE(m_prompt->GetShown().last().text.contains(u"'Manual'"_s))
        << m_prompt->GetShown().last().text.toStdString();

    // No keeps the path as typed and lets the selection go on.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    Click(u"Form"_s);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_prompt->GetShown().size() == 4; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return title->text() == u"Form"_s; }, 2000));
    ExpectShown(u"Form"_s, u"Form.pdf"_s);
    Click(u"Manual"_s);
    ExpectShown(u"Manual"_s, u"nonexist.txt"_s);
    EXPECT_EQ(m_prompt->GetShown().size(), 4) << "a path the user kept is not asked about again";
}

// With the last node deleted the boxes show nothing of it, and a document cannot be typed for no item.
TEST_F(ResourcesDlgTest, TheBoxesEmptyWithTheLastNode)
{
    Click(u"Form"_s);
    ExpectShown(u"Form"_s, u"Form.pdf"_s);
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    tree->setCurrentItem(Node(u"Manuals"_s));
    FindControl<QPushButton>(&m_dialog, CResourcesDlg::IDC_DELETE)->click();
    ASSERT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(title->text().isEmpty());
    EXPECT_TRUE(document->text().isEmpty());
    EXPECT_FALSE(title->isEnabled());
    EXPECT_FALSE(document->isEnabled());
}

} // namespace
