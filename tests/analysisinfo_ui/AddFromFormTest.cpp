/*
 * Runs the Attachments tab's button for adding a document from a form through its real dialogs.
 * The test arms a handler for the file dialog, which arms one for the name dialog, and then
 * clicks; the tab attaches the result to the document, and the tests look at the attachments, the
 * prompt and the word processor's calls. The proposed and completed document names and the name
 * dialog are also tested on their own.
 */
#include "analysisinfo/InfoTabAttachments.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "analysisinfo/AttachmentsModel.h"
#include "analysisinfo/FileNameDlg.h"
#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/StringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/word/WordAutomationDouble.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The Attachments tab's "Add From &Form...": the form is chosen, its document named, then made by the
// word processor.
class AddFromFormTest : public testing::Test
{
protected:
    // The form lies in a folder of the test's own, because the file dialog can pick it from
    // anywhere.
    AddFromFormTest()
    {
        EXPECT_TRUE(m_doc.OnNewDocument());
        QFile form(m_folder.filePath(u"Risk.dot"_s));
        EXPECT_TRUE(form.open(QIODevice::WriteOnly));
        form.write("form bytes");
        m_form = form.fileName();
    }

    // Clicks the button and answers the file dialog with the form and "File Name" with typed (or
    // cancels it when typed is null); proposed gets the name the dialog proposed. With selected, the
    // first row is selected before and selected gets the attachment selected after.
    void AddFromForm(const QString &typed, QString &proposed, int *selected = nullptr)
    {
        CInfoTabAttachments tab(&m_doc, true);
        tab.EnsureInitialized();
        if (selected)
            tab.GetSelectionModel()->setCurrentIndex(
                tab.GetModel()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const QString form = m_form;
        // Handlers are armed before the step that opens their dialog, since click() returns only
        // after the modal dialogs are closed. That is also why capturing proposed by reference
        // works: it outlives both handlers.
        OnNextModal<QFileDialog>([form, typed, &proposed](QFileDialog *files) {
            OnNextModal<CFileNameDlg>([typed, &proposed](CFileNameDlg *names) {
                auto *edit = FindControl<QLineEdit>(names, CFileNameDlg::IDC_NAME);
                proposed = edit->text();
                // A null string cancels; an empty one that is not null would be typed in.
                if (typed.isNull())
                    return names->reject();
                edit->setText(typed);
                names->accept();
            });
            files->selectFile(form);
            // QFileDialog makes accept() protected, so it is called through QDialog, where it is
            // public.
            static_cast<QDialog *>(files)->accept();
        });
        FindControl<QAbstractButton>(&tab, CInfoTabAttachments::IDC_ADD_FROM_FORM)->click();
        // Read after the click, while the tab still exists.
        if (selected)
            *selected = tab.GetSelectedAttachment();
    }

    QString AttachmentName(int index) const
    {
        QString name;
        m_doc.GetAttachmentName(index, name);
        return name;
    }

    QTemporaryDir m_folder;
    QString m_form;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CQuillestraDoc m_doc;
};

} // namespace

// The proposal turns .dot, in either case, into .doc and adds .doc where there is no extension;
// "cover.v2.doc" shows that just the last extension counts. Completing a typed name adds .doc only
// when it has no extension, so "Cover.rtf" stays.
TEST(FormDocumentName, IsTheFormsNameAsADocument)
{
    const struct
    {
        QString path, proposed;
    } cases[] = {
        {u"/forms/Risk.dot"_s, u"Risk.doc"_s},
        {u"/forms/Risk.DOT"_s, u"Risk.doc"_s},
        {u"/forms/cover.v2.doc"_s, u"cover.v2.doc"_s},
        {u"/forms/Plain"_s, u"Plain.doc"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProposedFormDocumentName(c.path), c.proposed) << c.path.toStdString();
    EXPECT_EQ(CompleteFormDocumentName(u"Cover"_s), u"Cover.doc"_s);
    EXPECT_EQ(CompleteFormDocumentName(u"Cover.rtf"_s), u"Cover.rtf"_s);
}

TEST(FileNameDlg, OkWaitsForANameThatIsNotBlank)
{
    CFileNameDlg names(u"Risk.doc"_s);
    names.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&names));
    auto *edit = FindControl<QLineEdit>(&names, CFileNameDlg::IDC_NAME);
    auto *ok = FindControl<QAbstractButton>(&names, 1);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(edit->text(), u"Risk.doc"_s);
    EXPECT_TRUE(ok->isEnabled());
    // Spaces count as blank, so the button is disabled for them as for an empty field. Enter is
    // tried too, since it could accept the dialog without the button.
    for (const QString &blank : {QString(), u"   "_s}) {
        edit->setText(blank);
        EXPECT_FALSE(ok->isEnabled()) << '"' << blank.toStdString() << '"';
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(names.isVisible()) << "Enter attached a blank name";
    }
    // The field still holds the three spaces from the loop, and typing adds to them: one character
    // that is not a space is enough.
    QTest::keyClicks(edit, u"Cover"_s);
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(names.result(), QDialog::Accepted);
}

TEST_F(AddFromFormTest, TheNamedDocumentIsMadeByTheWordProcessorAndAttached)
{
    CWordAutomationDouble word;
    QString proposed;
    AddFromForm(u"Inspection"_s, proposed);
    EXPECT_EQ(proposed, u"Risk.doc"_s);
    ASSERT_EQ(m_doc.GetAttachmentCount(), 1);
    EXPECT_EQ(AttachmentName(0), u"Inspection.doc"_s);
    EXPECT_FALSE(m_doc.IsAttachmentMarked(0)) << "not the cover";
    // Guards at(2) below. The two calls before NewFromForm are IsConnected and Connect, as the
    // word processor was not running.
    ASSERT_GE(word.GetCalls().size(), 3);
    EXPECT_EQ(word.GetCalls().at(2), u"NewFromForm "_s + m_form);
    EXPECT_FALSE(word.GetCalls().contains(u"ShowForEditing"_s)) << "not opened for editing";
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(AddFromFormTest, WithoutAWordProcessorOrWhenCancelledNothingIsAttached)
{
    // Two attachments to begin with, so that the selection on row 0 could move if the failed
    // attempt touched the list.
    for (const QString &name : {u"first.txt"_s, u"second.txt"_s}) {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(m_doc.AddAttachment(file.fileName(), true, name, false));
    }
    QString proposed;
    // Starts at -1, so the 0 expected below has to come from the tab.
    int selected = -1;
    {
        // The block ends this replacement before the recording one is created further down.
        const CNoWordProcessor none;
        AddFromForm(u"Inspection"_s, proposed, &selected);
    }
    EXPECT_EQ(m_doc.GetAttachmentCount(), 2);
    EXPECT_EQ(selected, 0) << "the row selected before stays selected";
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(IDS_WORD_NOT_AVAILABLE));

    CWordAutomationDouble word;
    // The null name cancels the name dialog. The call list stays empty, so the word processor is
    // not contacted until a name is confirmed.
    AddFromForm(QString(), proposed);
    EXPECT_EQ(m_doc.GetAttachmentCount(), 2);
    EXPECT_TRUE(word.GetCalls().isEmpty());
}
