/*
 * Carries out the import and export commands for mobile project packages. An import asks for a
 * file, has the host supply an empty document, and lets ImportMobilePackage unpack, check and load
 * the package; the outcome it returns decides which view and which messages follow. An export
 * first settles how the analysis's risk system maps to the package and which sub-process to write,
 * then leaves the writing to CMobileProjectExchange. The main window is reached only through the
 * callbacks of SMobileCommandHost.
 */
#include "mobile/MobileCommands.h"

#include <QSet>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/PhotoSetList.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "mobile/MobilePackage.h"
#include "mobile/MobileProjectExchange.h"
#include "mobile/MobileRiskSystems.h"
#include "mobile/MobileStringIds.h"
#include "mobile/MobileXml.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

// How many photos the analysis shows: the photo numbers of all its sets.
int CountShownPhotos(const CAnalysisInfo &analysis)
{
    // A set, because a photo number may occur in several photo sets and counts once: sets with 5,
    // 6 and 6, 7 give 3.
    QSet<quint32> numbers;
    for (const auto &set : analysis.GetPhotoSets().Sets()) {
        for (const quint32 number : set->GetPhotoIds())
            numbers.insert(number);
    }
    return int(numbers.size());
}

} // namespace

// The document is not touched until exchange.Import, so every earlier return leaves it as it was
// passed in. The checks before that go from the package to the project file and then to its
// photos.
SMobileImportOutcome ImportMobilePackage(CQuillestraDoc &document, const QString &packagePath)
{
    SMobileImportOutcome outcome;
    // Set up front so that the returns before CheckProject already report a failure.
    outcome.result = CMobileProjectExchange::NOT_PROJECT;
    // Everything extracted goes with the folder, whatever the outcome.
    const CMobileWorkFolder folder;
    CMobilePackageReader package;
    const QString xmlName = u"quillestra.xml"_s;
    if (!folder.IsValid())
        return outcome;
    if (!package.Open(packagePath)) {
        // The reader's reasons are passed on because the caller picks its message from them.
        outcome.pastLimit = package.PastLimit();
        outcome.duplicateName = package.DuplicateName();
        return outcome;
    }
    // A project file larger than any project is refused before it is written.
    if (package.EntrySize(xmlName) > MAX_PROJECT_FILE_BYTES) {
        WarnPastMobileLimit("project file", EMobileLimit::ProjectFileBytes);
        outcome.pastLimit = EMobileLimit::ProjectFileBytes;
        return outcome;
    }
    if (!package.Extract(xmlName, folder.Path()))
        return outcome;
    CMobileProjectExchange &exchange = GetMobileProjectExchange();
    const std::unique_ptr<SXmlElement> root = ReadMobileXmlFile(folder.FilePath(xmlName), &outcome.pastLimit);
    outcome.result = exchange.CheckProject(root.get());
    if (outcome.result == CMobileProjectExchange::NEWER_SCHEMA) {
        if (PromptMessage(IDS_MOBILE_NEWER_SCHEMA, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            outcome.declined = true;
            return outcome;
        }
        // The user's Yes turns the result into VALID; otherwise the check below would still refuse
        // the package.
        outcome.result = CMobileProjectExchange::VALID;
    }
    if (outcome.result != CMobileProjectExchange::VALID)
        return outcome;
    if (CountImportedItems(*root) > MAX_IMPORTED_ITEMS) {
        WarnPastMobileLimit("project file", EMobileLimit::Items);
        outcome.pastLimit = EMobileLimit::Items;
        // The result is VALID by now and has to be set back, or the outcome would contradict the
        // refusal.
        outcome.result = CMobileProjectExchange::NOT_PROJECT;
        return outcome;
    }
    // No more photos can be attached than there are photo numbers: the others are counted only.
    for (const int id : ReferencedPhotoIds(*root)) {
        const QString name = u"photo%1.jpg"_s.arg(id);
        // The order of the two tests matters: a photo missing from the package is not counted,
        // while one past the limit is counted but not extracted. With three photos more than
        // MAX_IMPORTED_PHOTOS, photos ends three above the limit and the surplus stays in the
        // package.
        if (!package.Contains(name) || ++outcome.photos > MAX_IMPORTED_PHOTOS)
            continue;
        // One photo that fails to extract ends the whole import, while the document is still
        // unchanged.
        if (!package.Extract(name, folder.Path())) {
            outcome.result = CMobileProjectExchange::NOT_PROJECT;
            return outcome;
        }
    }
    // The extracted photos are the import's own: each moves into its attachment.
    outcome.imported = exchange.Import(document, root.get(), folder.Path(), true);
    if (!outcome.imported) {
        outcome.result = CMobileProjectExchange::NOT_PROJECT;
        return outcome;
    }
    // Needs the finished import, since it compares the photos found in the package with the
    // distinct numbers in the document: 12 found and 10 shown leave 2 out.
    outcome.photosLeftOut = outcome.photos - CountShownPhotos(*document.GetAnalysisInfo());
    outcome.lossy = FieldsLosingCharacters(*root);
    return outcome;
}

SFileDialogRequest MobilePackageRequest(bool import, const QString &proposedName)
{
    SFileDialogRequest request;
    request.open = import;
    request.titleId = import ? IDS_IMPORT_MOBILE_TITLE : IDS_EXPORT_MOBILE_TITLE;
    // The resource holds a label and a pattern separated by "|". With fewer than two parts the
    // request goes without a filter instead of indexing past the list.
    const QStringList filter = LoadResString(IDS_MOBILE_FILTER).split(u'|');
    if (filter.size() >= 2)
        request.filters.push_back({filter[0], filter[1]});
    // Only an export uses proposedName; for an import it is ignored and no suffix is set.
    if (!import) {
        request.defaultSuffix = u"qvz"_s;
        request.fileName = proposedName;
    }
    return request;
}

QString ProposedPackageName(const CAnalysisInfo &analysis, const CQVInfo *subProcess)
{
    QString name = subProcess ? u"%1 (%2)"_s.arg(analysis.GetName(), subProcess->GetName()) : analysis.GetName();
    // A name is no path: a separator in it would propose another folder.
    return name.replace(u'/', u'-');
}

void RunImportMobileProject(const SMobileCommandHost &host)
{
    SFileDialogRequest request = MobilePackageRequest(true);
    // Asked before the host closes anything, so cancelling the file dialog leaves the open
    // analysis alone.
    if (!GetDocViewUi().PromptFileName(request))
        return;
    // From here on the previous analysis is closed, which is why a failed import ends in the
    // placeholder view and not in the old analysis.
    CQuillestraDoc *document = host.newEmptyDocument();
    if (!document)
        return;
    const SMobileImportOutcome outcome = ImportMobilePackage(*document, request.fileName);
    if (outcome.imported) {
        host.showAnalysisView();
        // The analysis shows what the project holds, but its file cannot store every character: the
        // user hears which texts a save changes before saving them.
        if (!outcome.lossy.isEmpty())
            PromptMessage(IDS_MOBILE_IMPORT_CHARACTERS_LOST, MB_OK | MB_ICONWARNING, {ShortList(outcome.lossy)});
        if (outcome.photosLeftOut > 0) {
            PromptMessage(
                outcome.photos > MAX_IMPORTED_PHOTOS ? IDS_MOBILE_PHOTOS_PAST_LIMIT : IDS_MOBILE_PHOTOS_NOT_STORED,
                MB_OK | MB_ICONWARNING,
                {QString::number(outcome.photosLeftOut),
                    QString::number(outcome.photos),
                    QString::number(MAX_IMPORTED_PHOTOS)});
        }
        return;
    }
    host.showPlaceholderView();
    // The specific reasons are tested first because those outcomes carry NOT_PROJECT as well and
    // would otherwise get only the general message. A declined newer schema gets no message, as
    // the user made that choice.
    if (outcome.pastLimit) {
        PromptMessage(IDS_MOBILE_TOO_LARGE, MB_OK | MB_ICONWARNING, {DescribeMobileLimit(*outcome.pastLimit)});
    } else if (!outcome.duplicateName.isEmpty()) {
        PromptMessage(IDS_MOBILE_DUPLICATE_ENTRY, MB_OK | MB_ICONWARNING, {outcome.duplicateName});
    } else if (!outcome.declined) {
        // Negative check results select the "unsupported" text, the others the "not valid" one.
        PromptMessage(outcome.result < 0 ? IDS_MOBILE_UNSUPPORTED : IDS_MOBILE_NOT_VALID, MB_OK | MB_ICONWARNING);
    }
}

void RunExportMobileProject(const SMobileCommandHost &host)
{
    CQuillestraDoc *document = host.document();
    const CAnalysisInfo *analysis = document ? document->GetAnalysisInfo() : nullptr;
    // Null also when the document's model is no CRiskModel; the switch below then treats the
    // system as incompatible.
    const auto *system = document ? dynamic_cast<const CRiskModel *>(document->GetRiskModel()) : nullptr;
    if (!analysis)
        return;
    bool riskOnly = false;
    // Decides riskOnly: true for RiskOnly and LikeRiskOnly, false for TR3 and LikeTR3. The two
    // "Like" matches need the user's consent first, and anything but Yes ends the export.
    switch (system ? MatchMobileRiskSystem(*system) : MobileSystemMatch::Incompatible) {
    case MobileSystemMatch::RiskOnly:
        riskOnly = true;
        break;
    case MobileSystemMatch::TR3:
        break;
    case MobileSystemMatch::LikeRiskOnly:
        if (PromptTitledMessage(IDS_COMPATIBILITY_TITLE, IDS_RISK_ONLY_COMPATIBLE, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        riskOnly = true;
        break;
    case MobileSystemMatch::LikeTR3:
        if (PromptTitledMessage(IDS_COMPATIBILITY_TITLE, IDS_TR3_COMPATIBLE, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        break;
    case MobileSystemMatch::Incompatible:
        PromptTitledMessage(IDS_INCOMPATIBLE_TITLE, IDS_RISK_SYSTEM_INCOMPATIBLE, MB_OK | MB_ICONWARNING);
        return;
    }
    // Stays null for an analysis that is no process, and Export then writes the users of the whole
    // analysis.
    const CQVInfo *subProcess = nullptr;
    if (analysis->IsProcess()) {
        subProcess = host.selectSubProcess(*analysis);
        if (!subProcess)
            return;
    }
    SFileDialogRequest request = MobilePackageRequest(false, ProposedPackageName(*analysis, subProcess));
    // The return value of Export is not needed here, because Export itself tells the user how it
    // ended.
    if (GetDocViewUi().PromptFileName(request))
        GetMobileProjectExchange().Export(*document, request.fileName, riskOnly, subProcess);
}
