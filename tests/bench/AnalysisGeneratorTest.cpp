#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "bench/AnalysisGenerator.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/storage/StorageFile.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class AnalysisGeneratorTest : public testing::Test
{
protected:
    // Generates and saves an analysis as path; false when either fails.
    bool Write(const QString &path, const SGeneratorOptions &options)
    {
        CQuillestraDoc doc;
        QString error;
        const bool generated = doc.OnNewDocument() && GenerateAnalysis(doc, options, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return generated && doc.DoSave(path);
    }

    QByteArray Contents(const QString &path)
    {
        CStorageFile file;
        if (!file.Open(path))
            return {};
        return file.GetRoot().ReadStream(u"Contents"_s).value_or(QByteArray());
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

TEST_F(AnalysisGeneratorTest, WritesTheRequestedHazardsAndTheFileReadsBackUnchanged)
{
    for (const int hazards : {0, 1, 50, 1234}) {
        SCOPED_TRACE(hazards);
        SGeneratorOptions options;
        options.hazards = hazards;
        options.seed = 3;
        const QString path = Path(u"analysis-%1.qlx"_s.arg(hazards));
        ASSERT_TRUE(Write(path, options));

        CQuillestraDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(CountHazards(doc), hazards);
        EXPECT_FALSE(doc.IsModified());
        ASSERT_NE(doc.GetAnalysisInfo(), nullptr);
        EXPECT_TRUE(doc.GetAnalysisInfo()->IsProcess());
        ASSERT_NE(doc.GetRiskModel(), nullptr);
        EXPECT_TRUE(doc.GetRiskModel()->IsLoaded());

        // Hazards carry what a real analysis gives them: levels, statuses with their dates.
        int scored = 0;
        int dated = 0;
        ForEachHazard(*doc.GetAnalysisInfo(), [&](CHazardInfo &hazard) {
            scored += hazard.m_initialLevels[0] >= 0 && !hazard.m_cause.isEmpty() && !hazard.m_measures.isEmpty();
            dated += hazard.m_status != CHazardInfo::STATUS_NONE && hazard.m_statusDate > 0;
        });
        EXPECT_EQ(scored, hazards);
        if (hazards >= 50) {
            EXPECT_GT(dated, 0);
        }
    }
}

TEST_F(AnalysisGeneratorTest, SameSeedGivesTheSameContentBytes)
{
    SGeneratorOptions options;
    options.hazards = 300;
    options.seed = 7;
    ASSERT_TRUE(Write(Path(u"a.qlx"_s), options));
    ASSERT_TRUE(Write(Path(u"b.qlx"_s), options));
    options.seed = 8;
    ASSERT_TRUE(Write(Path(u"c.qlx"_s), options));

    const QByteArray a = Contents(Path(u"a.qlx"_s));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a, Contents(Path(u"b.qlx"_s)));
    EXPECT_NE(a, Contents(Path(u"c.qlx"_s)));
}

TEST_F(AnalysisGeneratorTest, AttachmentsAreStoredAndOpen)
{
    SGeneratorOptions options;
    options.hazards = 10;
    options.attachments = true;
    ASSERT_TRUE(Write(Path(u"attached.qlx"_s), options));

    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path(u"attached.qlx"_s)));
    ASSERT_EQ(doc.GetAttachmentCount(), 3);
    SAttachmentFileInfo info;
    ASSERT_TRUE(doc.GetAttachmentInfo(0, info));
    EXPECT_EQ(info.name, u"note-1.txt"_s);
    EXPECT_GT(info.sizeLow, 0u);
}

} // namespace
