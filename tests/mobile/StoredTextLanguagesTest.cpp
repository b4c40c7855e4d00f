// Every kind of stored text keeps the letters of the system's language: an analysis (archive texts,
// attribute bags, summary information), a dynamic checklist, a risk scoring system, an INI file and a
// mobile project, each saved and read back under the code page of that language, and under the
// Western code page with a "?" for each letter it lacks.

#include <QFile>

#include <gtest/gtest.h>

#include "app/RecordClasses.h"
#include "base/AnsiCodePage.h"
#include "base/Codec.h"
#include "core/document/QuillestraDoc.h"
#include "core/document/SummaryInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "library/DynamicChecklist.h"
#include "mobile/MobileXml.h"
#include "platform/profile/ProfileFile.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/mobile/MobileTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SLanguage
{
    const char *label;
    int codePage;
    QString sentence;
};
void PrintTo(const SLanguage &language, std::ostream *os)
{
    *os << language.label;
}

const SLanguage kLanguages[] = {
    {"Polish", 1250, u"Zakład chemiczny, Łukasz Wróbel"_s},
    {"Greek", 1253, u"Ασφάλεια μηχανής"_s},
    {"Russian", 1251, u"Оценка риска"_s},
    {"Turkish", 1254, u"İş güvenliği şoförü"_s},
    {"Japanese", 932, u"安全評価"_s},
};

// What the test finds in every stored text it reads back.
struct SReadBack
{
    QString hazardName;
    QString hazardCause;
    QString hyperlink;
    QString riskSystemName;
    QString summaryTitle;
    qint16 summaryCodePage = 0;
    QString checklistHazard;
    QString riskTitle;
    QString iniValue;
    QString projectText;
};

class StoredTextLanguages : public MobileTest, public testing::WithParamInterface<SLanguage>
{
protected:
    // Writes text into every kind of stored file and reads each back, all under the code page in use.
    SReadBack SaveAndReadBack(const QString &text, const QString &name)
    {
        SReadBack read;
        const QString analysis = FilePath(name + u".qlx"_s);
        {
            CQuillestraDoc doc;
            EXPECT_TRUE(doc.OnNewDocument());
            EXPECT_TRUE(LoadRiskModelResource(*dynamic_cast<CRiskModel *>(doc.GetRiskModel()), 278, text));
            auto root = std::make_unique<CProductAnalysisInfo>();
            root->SetName(text);
            CQVInfo *user = root->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
            CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Load"_s, 0), false);
            auto hazard = std::make_unique<CHazardInfo>(text, text + u" (cause)"_s, u"Mechanical"_s, 0);
            hazard->m_hyperlink = text; // kept in the record's attribute bag
            task->AddChild(std::move(hazard), false);
            doc.SetAnalysisInfo(std::move(root));
            EXPECT_TRUE(doc.DoSave(analysis));
            doc.OnCloseDocument();
        }
        {
            CQuillestraDoc doc;
            EXPECT_TRUE(doc.OnOpenDocument(analysis));
            if (doc.GetAnalysisInfo()) {
                const QList<CHazardInfo *> hazards = Hazards(*doc.GetAnalysisInfo());
                if (hazards.size() == 1) {
                    read.hazardName = hazards[0]->GetName();
                    read.hazardCause = hazards[0]->m_cause;
                    read.hyperlink = hazards[0]->m_hyperlink;
                }
            }
            if (doc.GetRiskModel())
                read.riskSystemName = doc.GetRiskModel()->GetName();
            if (const CSummaryInfo *summary = doc.GetSummaryInfo()) {
                read.summaryTitle = summary->GetText(CSummaryInfo::PID_TITLE);
                const CProperty *codePage = summary->GetSection().Get(CSummaryInfo::PID_CODEPAGE);
                if (codePage && codePage->GetValue().size() == 2)
                    read.summaryCodePage = qFromLittleEndian<qint16>(codePage->GetValue().constData());
            }
            doc.OnCloseDocument();
        }

        const QString checklistPath = FilePath(name + u".qvd"_s);
        {
            CDynamicChecklist checklist;
            checklist.Load(3, checklistPath);
            checklist.AddItem(ChecklistLists::HAZARDS, text, false);
            QString reason;
            EXPECT_TRUE(checklist.Save(&reason)) << reason.toStdString();
        }
        {
            CDynamicChecklist checklist;
            checklist.Load(3, checklistPath);
            if (checklist.GetItemCount(ChecklistLists::HAZARDS) == 1)
                read.checklistHazard = checklist.GetItemAt(ChecklistLists::HAZARDS, 0)->GetName();
        }

        const QString rmd = FilePath(name + u".rmd"_s);
        {
            CRiskModel system;
            EXPECT_TRUE(LoadRiskModelResource(system, 278, name));
            EXPECT_EQ(system.SetInfo(5, 0, 0, &text, 0), 1);
            EXPECT_EQ(system.SaveRmd(rmd), 1);
            CRiskModel loaded;
            EXPECT_EQ(loaded.LoadRmd(rmd), 1);
            loaded.GetInfo(5, 0, 0, 0, &read.riskTitle);
        }

        const QString ini = FilePath(name + u".ini"_s);
        {
            CProfileFile file;
            file.Load(ini);
            EXPECT_TRUE(file.WriteString(text, u"Company"_s, text));
            EXPECT_TRUE(file.Save());
            CProfileFile reread;
            EXPECT_TRUE(reread.Load(ini));
            read.iniValue = reread.Value(text, u"Company"_s).value_or(QString());
        }

        const QString project = FilePath(name + u".xml"_s);
        {
            SXmlElement root(u"quillestra"_s);
            root.Add(u"AnalysisInfo"_s).Add(u"Name"_s, text);
            EXPECT_TRUE(WriteMobileXmlFile(root, project));
            const std::unique_ptr<SXmlElement> reread = ReadMobileXmlFile(project);
            if (reread && !reread->children.empty() && !reread->children[0]->children.empty())
                read.projectText = reread->children[0]->children[0]->text;
        }
        return read;
    }
};

} // namespace

TEST_P(StoredTextLanguages, EveryKindOfStoredTextKeepsTheLettersOfItsLanguage)
{
    ASSERT_FALSE(GetRecordClasses().empty());
    const SLanguage &language = GetParam();
    for (const int codePage : {language.codePage, 1252}) {
        SCOPED_TRACE(codePage);
        const CScopedAnsiCodePage chosen(codePage);
        // Its own code page holds every letter; Windows-1252 gives a "?" for each one it lacks.
        const QString expected = codePage == 1252 ? ThroughCodePage(language.sentence) : language.sentence;
        if (codePage == 1252) {
            EXPECT_TRUE(expected.contains(u'?'));
            EXPECT_EQ(expected.size(), language.sentence.size());
        }
        const SReadBack read = SaveAndReadBack(language.sentence, u"cp%1"_s.arg(codePage));
        EXPECT_EQ(read.hazardName, expected);
        EXPECT_EQ(read.hazardCause, expected + u" (cause)"_s);
        // The hyperlink is kept as UTF-16, which holds every letter under any code page.
        EXPECT_EQ(read.hyperlink, language.sentence);
        EXPECT_EQ(read.riskSystemName, expected);
        EXPECT_EQ(read.summaryTitle, expected);
        EXPECT_EQ(read.summaryCodePage, qint16(codePage));
        EXPECT_EQ(read.checklistHazard, expected);
        EXPECT_EQ(read.riskTitle, expected);
        EXPECT_EQ(read.iniValue, expected);
        EXPECT_EQ(read.projectText, expected);
        // The project file says which code page its bytes are in.
        QFile project(FilePath(u"cp%1.xml"_s.arg(codePage)));
        ASSERT_TRUE(project.open(QIODevice::ReadOnly));
        EXPECT_TRUE(project.readLine().contains("encoding=\"" + ActiveAnsiCodePage().XmlName() + '"'));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StoredTextLanguages, testing::ValuesIn(kLanguages), [](const testing::TestParamInfo<SLanguage> &info) {
        return std::string(info.param.label);
    });

// An analysis keeps the code page it was written in: its summary texts read with their own letters on
// a system of another language. A title written there has the bytes the analysis name is stored with
// there, as the name itself.
TEST_F(MobileTest, SummaryTextsStayInTheCodePageTheFileNames)
{
    CSummaryInfo summary;
    CStorage root;
    {
        const CScopedAnsiCodePage polish(1250);
        CSummaryInfo written;
        written.SetTitle(u"Zakład"_s);
        ASSERT_TRUE(written.WriteToStorage(&root));
    }
    ASSERT_TRUE(summary.ReadFromStorage(&root));
    EXPECT_EQ(summary.GetText(CSummaryInfo::PID_TITLE), u"Zakład"_s);
    summary.SetTitle(u"Łódź – Œuvre"_s);
    const CProperty *title = summary.GetSection().Get(CSummaryInfo::PID_TITLE);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Get().toByteArray(), EncodeAnsi(u"Łódź – Œuvre"_s) + '\0');
}
