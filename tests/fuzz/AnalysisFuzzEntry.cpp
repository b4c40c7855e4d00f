#include "tests/fuzz/AnalysisFuzzEntry.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include "app/AnalysisDocuments.h"
#include "app/RecordClasses.h"
#include "core/document/QuillestraDocServices.h"
#include "core/records/QVInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The document services of a run without windows, minus the library: the active checklist lives in
// the user's files, not in the analysis.
class CQuietDocumentServices final : public IDocumentServices
{
public:
    bool IsWordConnected() override { return false; }
    void SetCurrentRiskModel(CRiskModelBase *model, bool fromDocument, int creator) override
    {
        GetRiskModelList().SetCurrent(dynamic_cast<CRiskModel *>(model), fromDocument, creator);
    }
    void LoadActiveChecklist(int) override { }
    bool IsChecklistInLibrary(const QString &) override { return false; }
    SChecklistChoice AskChecklist(int, const QString &, const QString &) override { return {}; }
    bool ConfirmFileUpdate() override { return false; }
};

// What the program sets up once: every record class known, settings of its own, its services.
struct SSetup
{
    SSetup()
        : temporary(FuzzScratchFolder() + u"/tmp"_s)
    {
        FUZZ_CHECK(!GetRecordClasses().empty());
        InstallDocumentServices(&services);
        // Attachments are written to the temporary folder while the analysis is open.
        FUZZ_CHECK(QDir().mkpath(temporary));
        qputenv("TMPDIR", QFile::encodeName(temporary));
    }
    CScopedSettingsStore settings;
    CQuietDocumentServices services;
    QString temporary;
};

qint64 FolderBytes(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &info :
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        total += info.isDir() ? FolderBytes(info.filePath()) : info.size();
    return total;
}

} // namespace

bool FuzzAnalysisFile(const char *data, std::size_t size)
{
    static SSetup setup;
    CScopedScriptedPrompt prompt;
    const QString path = WriteFuzzScratchFile(u"analysis.qlx"_s, data, size);
    const QString &temporary = setup.temporary;

    bool rendered = false;
    {
        CAnalysisDocuments documents;
        documents.SetFramesVisible(false);
        if (documents.OpenDocumentFile(path)) {
            // Opening writes no more than the file holds.
            FUZZ_CHECK(FolderBytes(temporary) <= qint64(size));
            if (const CQVInfo *root = documents.GetAnalysisRoot()) {
                QBuffer text;
                text.open(QIODevice::WriteOnly);
                documents.WriteAnalysisSummary(text);
                root->WriteOutline(text, false);
                root->WriteOutline(text, true);
                rendered = true;
            }
        }
    }
    // Opening never changes the file, and closing leaves nothing behind.
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == QByteArray(data, qsizetype(size)));
    FUZZ_CHECK(QDir(temporary).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    return rendered;
}
