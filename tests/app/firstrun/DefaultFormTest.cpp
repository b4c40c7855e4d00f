#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/InfoWizard.h"
#include "analysisinfo/StringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/word/LibreOfficeWordAutomation.h"
#include "platform/word/WordAutomationDouble.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_FORM = 12;

// The new-analysis wizard on a fresh installation: the program folder is the build tree's, the
// settings hold nothing yet, so the form it proposes is the setting's default.
class DefaultForm : public testing::Test
{
protected:
    DefaultForm()
        : m_home(qgetenv("QUILLESTRA_HOME"))
    {
        qputenv("QUILLESTRA_HOME", QUILL_PROGRAM_FOLDER);
    }
    ~DefaultForm() override
    {
        if (m_home.isEmpty())
            qunsetenv("QUILLESTRA_HOME");
        else
            qputenv("QUILLESTRA_HOME", m_home);
    }

    // The wizard's answers with its proposed form attached, not edited.
    SInfoWizardState WithTheProposedForm()
    {
        SInfoWizardState state;
        state.info.name = u"Press"_s;
        state.info.application = 2;
        state.attachForm = true;
        state.formFileName = m_settings.Store().GetText(SETTING_DEFAULT_FORM);
        return state;
    }

    QByteArray m_home;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

bool IsCompoundFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

} // namespace

// The proposed form is a Word 97 template in the program's Forms, under the name the setting gives.
TEST_F(DefaultForm, IsAWordTemplateOfTheProgramsForms)
{
    const QString name = WithTheProposedForm().formFileName;
    EXPECT_EQ(name, u"quillestraRiskTemplate.dot"_s);
    const QString form = GetFormsFolder() + u'/' + name;
    ASSERT_TRUE(QFileInfo(form).isFile()) << form.toStdString();
    EXPECT_TRUE(IsCompoundFile(form)) << "a Word template is a compound file";
}

// Without a word processor the form is not attached, and the user is told why.
TEST_F(DefaultForm, WithoutAWordProcessorItIsRefusedWithTheReason)
{
    const CNoWordProcessor none;
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(AttachWizardForm(doc, WithTheProposedForm()));
    EXPECT_EQ(doc.GetAttachmentCount(), 0);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(IDS_WORD_NOT_AVAILABLE));
}

// With the installed LibreOffice, where there is one ("make deps-word"), the form becomes the
// analysis's cover page: a Word document holding the form's text.
TEST_F(DefaultForm, TheInstalledWordProcessorAttachesItAsTheCoverPage)
{
    if (FindLibreOffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed (make deps-word installs it)";
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(AttachWizardForm(doc, WithTheProposedForm()));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
    ASSERT_EQ(doc.GetAttachmentCount(), 1);
    QString name;
    doc.GetAttachmentName(0, name);
    EXPECT_EQ(name, u"quillestraRiskTemplate.doc"_s);
    EXPECT_TRUE(doc.IsAttachmentMarked(0)) << "the wizard's form is the cover";
    const QString document = doc.GetAttachmentTempPath(0);
    EXPECT_TRUE(IsCompoundFile(document));
    QFile content(document);
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    // Word keeps the text in 8-bit or in UTF-16 pieces.
    const QByteArray bytes = content.readAll();
    const QString heading = u"Machine Risk Assessment"_s;
    const QByteArray wide(reinterpret_cast<const char *>(heading.utf16()), heading.size() * 2);
    EXPECT_TRUE(bytes.contains(heading.toLatin1()) || bytes.contains(wide));
}
