/*
 * Runs the mobile package import on one input and checks both the document it fills and the files
 * it leaves on disk. SSetup is made once and points TMPDIR into the scratch folder, where
 * leftovers can be listed. The input is first opened as a plain zip to count its entries; the
 * import then fills a document whose scope ends before the last check.
 */
#include "tests/fuzz/MobileFuzzEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/formats/ZipArchive.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "mobile/MobileCommands.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Every record class known, settings of its own, and a temporary folder in which the import's work
// folder and the document's attachment copies are made.
struct SSetup
{
    SSetup()
        : temporary(FuzzScratchFolder() + u"/tmp"_s)
    {
        FUZZ_CHECK(!GetRecordClasses().empty());
        FUZZ_CHECK(QDir().mkpath(temporary));
        // On Unix, Qt takes its temporary path from TMPDIR, so this has to be set before the
        // import or the document asks for a temporary folder.
        qputenv("TMPDIR", QFile::encodeName(temporary));
    }
    CScopedSettingsStore settings;
    QString temporary;
};

// No imported text is longer than the longest the program lets an analyst type.
constexpr qsizetype MAX_IMPORTED_TEXT = 32767;

void CheckTextBounds(CQVInfo &analysis)
{
    auto *info = dynamic_cast<CAnalysisInfo *>(&analysis);
    FUZZ_CHECK(info);
    for (const QString &text : {info->GetName(),
             info->GetDescription(),
             info->GetFacilityLocation(),
             info->GetLimits(),
             info->GetSources(),
             info->GetAnalysts().join(QString())})
        FUZZ_CHECK(text.size() <= 250);
    FUZZ_CHECK(info->GetCompany().size() <= MAX_IMPORTED_TEXT);
    ForEachHazard(analysis, [](CHazardInfo &hazard) {
        FUZZ_CHECK(hazard.GetName().size() <= 250 && hazard.GetParent()->GetName().size() <= 250);
        FUZZ_CHECK(hazard.m_category.size() <= 250 && hazard.m_cause.size() <= 250);
        FUZZ_CHECK(hazard.m_measures.size() <= 375 && hazard.m_comments.size() <= 250);
    });
}

} // namespace

bool FuzzMobilePackage(const char *data, std::size_t size)
{
    static SSetup setup;
    CScopedScriptedPrompt prompt;
    const QString path = WriteFuzzScratchFile(u"input.qvz"_s, data, size);

    // Stays 0 when the bytes do not open as a zip or cannot be listed; an import that succeeded
    // all the same would then fail the attachment check below.
    int entries = 0;
    {
        CZipArchive zip;
        if (zip.Open(path, false)) {
            if (const auto list = zip.ListEntries())
                entries = int(list->size());
        }
    }
    bool imported = false;
    {
        CQuillestraDoc document;
        FUZZ_CHECK(document.OnNewDocument());
        imported = ImportMobilePackage(document, path).imported;
        // The work folder went with the import; what stays is the document's attachment folder.
        const QDir temporary(setup.temporary);
        for (const QString &name : temporary.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            FUZZ_CHECK(QFileInfo::exists(temporary.filePath(name + u"/.quillestra-attachments.lock"_s)));
        if (imported) {
            // The comparison is strict, so at least one entry is not an attachment: a package of 3
            // entries may give 2 at most.
            FUZZ_CHECK(document.GetAttachments().GetCount() < entries);
            CheckTextBounds(*document.GetAnalysisInfo());
        }
    }
    // Checked only after the block above has destroyed the document, which holds its attachment
    // folder until then.
    FUZZ_CHECK(QDir(setup.temporary).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    return imported;
}
