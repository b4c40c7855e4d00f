// Export: the project document of an analysis, its photos and the package.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/records/UserInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "mobile/MobileLimits.h"
#include "mobile/MobilePackage.h"
#include "mobile/MobileProjectExchange.h"
#include "mobile/MobileStringIds.h"
#include "mobile/MobileXml.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

// A level index as the companion counts: the highest level is 1, no level 0.
int RiskElement(int index, int levels)
{
    return index >= 0 && index < levels ? levels - index : 0;
}

class CProjectWriter
{
public:
    CProjectWriter(const CRiskModel &system, bool riskOnly, IPhotoAttachments &attachments, const QString &folder)
        : m_system(system)
        , m_riskOnly(riskOnly)
        , m_attachments(attachments)
        , m_folder(folder)
    {
    }

    // Adds a Photo for each photo of set, with the number of the file its copy will be; false when
    // the user gave up at a photo that has no file.
    bool AddPhotos(SXmlElement &photos, const CPhotoSetInfo &set)
    {
        const QList<quint32> &numbers = set.GetPhotoIds();
        for (qsizetype k = 0; k < numbers.size(); ++k) {
            SXmlElement &photo = photos.Add(u"Photo"_s);
            ++m_counter;
            const QString source = m_attachments.GetAttachmentFile(GetPictureName(int(numbers[k])));
            if (!source.isEmpty()) {
                photo.Add(u"Id"_s, m_counter);
                m_copies.push_back({&photo, source, m_counter, k + 1, set.GetName()});
            } else if (!GoOnWithout(k + 1, set.GetName())) {
                return false;
            }
        }
        return true;
    }

    // Copies each photo into the folder as "photo<n>.jpg". A photo that cannot be copied loses its
    // Id, or ends the export when the user answers No.
    bool CopyPhotos()
    {
        for (const SPhotoCopy &copy : m_copies) {
            if (QFile::copy(copy.source, QDir(m_folder).filePath(u"photo%1.jpg"_s.arg(copy.number))))
                continue;
            copy.photo->children.clear();
            if (!GoOnWithout(copy.position, copy.setName))
                return false;
        }
        return true;
    }

    // The sizes of the photo files the package will hold.
    QList<qint64> PhotoSizes() const
    {
        QList<qint64> sizes;
        sizes.reserve(qsizetype(m_copies.size()));
        for (const SPhotoCopy &copy : m_copies)
            sizes.append(QFileInfo(copy.source).size());
        return sizes;
    }

    bool AddUsers(SXmlElement &users, const CQVInfo &parent)
    {
        const CQVChildArray &children = parent.GetChildren();
        for (int u = 0; u < children.GetSize(); ++u) {
            const CQVInfo *user = children.GetAt(u);
            if (!dynamic_cast<const CUserInfo *>(user))
                continue;
            SXmlElement &userElement = users.Add(u"User"_s);
            userElement.Add(u"Name"_s, user->GetName());
            SXmlElement &tasks = userElement.Add(u"Tasks"_s);
            for (int t = 0; t < user->GetChildren().GetSize(); ++t) {
                const CQVInfo *task = user->GetChildren().GetAt(t);
                if (!task)
                    continue;
                SXmlElement &taskElement = tasks.Add(u"Task"_s);
                taskElement.Add(u"Name"_s, task->GetName());
                SXmlElement &hazards = taskElement.Add(u"Hazards"_s);
                for (int h = 0; h < task->GetChildren().GetSize(); ++h) {
                    const auto *hazard = dynamic_cast<const CHazardInfo *>(task->GetChildren().GetAt(h));
                    if (hazard && !AddHazard(hazards.Add(u"Hazard"_s), *hazard))
                        return false;
                }
            }
        }
        return true;
    }

    int GetCounter() const { return m_counter; }

private:
    int LevelCount(int factor) const
    {
        constexpr int LEVEL_COUNT = 10;
        return m_system.GetInfo(LEVEL_COUNT, 1, factor, 0, nullptr);
    }

    bool AddHazard(SXmlElement &element, const CHazardInfo &hazard)
    {
        element.Add(u"Name"_s, hazard.GetName());
        element.Add(u"Category"_s, hazard.m_category);
        element.Add(u"FailureMode"_s, hazard.m_cause);
        element.Add(u"Solutions"_s, hazard.m_measures);
        element.Add(u"Comments"_s, hazard.m_comments);
        if (m_riskOnly) {
            element.Add(u"InitialRisk1"_s, RiskElement(hazard.m_initialLevels[0], LevelCount(1)));
            element.Add(u"FinalRisk1"_s, RiskElement(hazard.m_finalLevels[0], LevelCount(1)));
        } else {
            element.Add(u"InitialFactor1"_s, RiskElement(hazard.m_initialLevels[0], LevelCount(1)));
            element.Add(u"InitialFactor2"_s, RiskElement(hazard.m_initialLevels[1], LevelCount(2)));
            element.Add(u"FinalFactor1"_s, RiskElement(hazard.m_finalLevels[0], LevelCount(1)));
            element.Add(u"FinalFactor2"_s, RiskElement(hazard.m_finalLevels[1], LevelCount(2)));
        }
        const int status = hazard.m_status;
        const bool known = status >= CHazardInfo::STATUS_COMPLETE && status <= CHazardInfo::STATUS_ACTION_ITEM;
        element.Add(u"Status"_s, known ? status + 1 : 0);
        if (status == CHazardInfo::STATUS_COMPLETE || status == CHazardInfo::STATUS_TBD
            || status == CHazardInfo::STATUS_ACTION_ITEM) {
            // No date (0) is the first day of the date count, as the companion has always received it.
            const QDate date = CHazardInfo::DateFromDays(hazard.GetStatusDate());
            SXmlElement &statusDate = element.Add(u"StatusDate"_s);
            statusDate.Add(u"Day"_s, date.day());
            statusDate.Add(u"Month"_s, date.month());
            statusDate.Add(u"Year"_s, date.year());
        } else if (status == CHazardInfo::STATUS_ONGOING) {
            const int frequency = hazard.m_frequency;
            element.Add(u"StatusFrequency"_s, frequency >= 0 && frequency <= 4 ? frequency + 1 : 0);
        }
        if (hazard.m_photos.GetId() != 0)
            return AddPhotos(element.Add(u"Photos"_s), hazard.m_photos);
        return true;
    }

    // Whether the user goes on without the photo at position (from 1) of the set.
    static bool GoOnWithout(qsizetype position, const QString &setName)
    {
        return PromptMessage(IDS_MOBILE_PHOTO_FAILED, MB_YESNO | MB_ICONQUESTION, {QString::number(position), setName})
            == IDYES;
    }

    struct SPhotoCopy
    {
        SXmlElement *photo;
        QString source;
        int number;
        qsizetype position;
        QString setName;
    };

    const CRiskModel &m_system;
    const bool m_riskOnly;
    IPhotoAttachments &m_attachments;
    const QString m_folder;
    int m_counter = 0;
    std::vector<SPhotoCopy> m_copies;
};

// The project document of an export, its photos not yet copied; nothing when the user gave up at a
// photo without a file.
std::unique_ptr<SXmlElement> ComposeProject(
    const CAnalysisInfo &analysis, bool riskOnly, const CQVInfo *subProcess, CProjectWriter &writer)
{
    auto root = std::make_unique<SXmlElement>(u"quillestra"_s);
    root->attributes = {{u"schema"_s, u"1"_s}, {u"baseschema"_s, u"1"_s}};
    SXmlElement &info = root->Add(u"AnalysisInfo"_s);
    info.Add(u"Name"_s, analysis.GetName());
    info.Add(u"Description"_s, analysis.GetDescription());
    info.Add(u"Company"_s, analysis.GetCompany());
    info.Add(u"FacilityLocation"_s, analysis.GetFacilityLocation());
    info.Add(u"Names"_s, analysis.GetAnalysts().join(u", "_s));
    info.Add(u"Parameters"_s, analysis.GetLimits());
    info.Add(u"Sources"_s, analysis.GetSources());
    info.Add(u"RSS"_s, riskOnly ? u"0"_s : u"1"_s);

    // Sets no hazard uses travel on their own, whatever part of the analysis is exported.
    SXmlElement &photos = root->Add(u"Photos"_s);
    for (const auto &set : analysis.GetPhotoSets().Sets()) {
        if (!IsPhotoSetUsedByHazard(analysis, set->GetId()) && !writer.AddPhotos(photos, *set))
            return nullptr;
    }
    if (!writer.AddUsers(root->Add(u"Users"_s), subProcess ? *subProcess : analysis))
        return nullptr;
    info.Add(u"LastPhotoId"_s, writer.GetCounter());
    return root;
}

// Each limit of the import that the package of project would pass, with the amount it would hold:
// its photos and the project file of projectFileBytes.
QStringList PastImportLimits(const SXmlElement &project, qint64 projectFileBytes, const QList<qint64> &photoSizes)
{
    qint64 largest = projectFileBytes;
    qint64 total = projectFileBytes;
    for (const qint64 size : photoSizes) {
        largest = std::max(largest, size);
        total += size;
    }
    const std::pair<EMobileLimit, qint64> amounts[] = {
        {EMobileLimit::Entries, photoSizes.size() + 1},
        {EMobileLimit::EntryBytes, largest},
        {EMobileLimit::PackageBytes, total},
        {EMobileLimit::ProjectFileBytes, projectFileBytes},
        {EMobileLimit::Depth, NestingDepth(project)},
        {EMobileLimit::Elements, CountElements(project)},
        {EMobileLimit::Items, CountImportedItems(project)},
        {EMobileLimit::Photos, ReferencedPhotoIds(project).size()},
    };
    QStringList passed;
    for (const auto &[limit, amount] : amounts) {
        if (amount <= GetMobileLimit(limit).maximum)
            continue;
        passed << DescribePastMobileLimit(limit, amount);
        // The format writes a shared photo set under each hazard that shows it: the count is not the
        // analysis's own.
        if (limit == EMobileLimit::Photos)
            passed << LoadResString(IDS_MOBILE_PHOTOS_PER_HAZARD);
    }
    return passed;
}

} // namespace

QString MobileExportedMessage()
{
    return LoadResString(IDS_MOBILE_EXPORTED) + u"\n\n"_s + LoadResString(IDS_MOBILE_NOT_CARRIED);
}

std::unique_ptr<SXmlElement> CMobileProjectExchange::BuildProject(const CAnalysisInfo &analysis,
    const CRiskModel &system,
    bool riskOnly,
    const CQVInfo *subProcess,
    IPhotoAttachments &attachments,
    const QString &folder) const
{
    CProjectWriter writer(system, riskOnly, attachments, folder);
    auto project = ComposeProject(analysis, riskOnly, subProcess, writer);
    return project && writer.CopyPhotos() ? std::move(project) : nullptr;
}

bool CMobileProjectExchange::Export(
    CQuillestraDoc &document, const QString &packagePath, bool riskOnly, const CQVInfo *subProcess) const
{
    const CAnalysisInfo *analysis = document.GetAnalysisInfo();
    const auto *system = dynamic_cast<const CRiskModel *>(document.GetRiskModel());
    bool exported = false;
    QStringList lossy;
    {
        // The photo copies go with the folder, also when the user abandons the export.
        CMobileWorkFolder folder;
        if (analysis && system && folder.IsValid()) {
            CProjectWriter writer(*system, riskOnly, document.GetAttachments(), folder.Path());
            const auto project = ComposeProject(*analysis, riskOnly, subProcess, writer);
            if (!project)
                return false;
            // A package the import refuses, or takes in only partly, is no export: the user hears
            // which limits it passes before anything is copied.
            const QStringList passed = PastImportLimits(*project, WriteMobileXml(*project).size(), writer.PhotoSizes());
            if (!passed.isEmpty()) {
                PromptTitledMessage(IDS_EXPORT_FAILED_TITLE,
                    IDS_MOBILE_EXPORT_PAST_LIMITS,
                    MB_OK | MB_ICONWARNING,
                    {passed.join(u'\n')});
                return false;
            }
            if (!writer.CopyPhotos())
                return false;
            lossy = FieldsLosingCharacters(*project);
            exported = WriteMobileXmlFile(*project, folder.FilePath(u"quillestra.xml"_s))
                && PackMobilePackage(folder.Path(), packagePath);
        }
    }
    // The companion's file holds the code page's text only: the user hears which texts were changed
    // before hearing that the export is done.
    if (exported && !lossy.isEmpty())
        PromptMessage(IDS_MOBILE_CHARACTERS_LOST, MB_OK | MB_ICONWARNING, {ShortList(lossy)});
    // The user hears what the mobile project leaves behind, which a round trip does not bring back.
    if (exported)
        GetPromptService().TitledMessageBox(
            MobileExportedMessage(), LoadResString(IDS_EXPORTED_TITLE), MB_OK | MB_ICONINFORMATION);
    else
        PromptTitledMessage(IDS_EXPORT_FAILED_TITLE, IDS_MOBILE_EXPORT_FAILED, MB_OK | MB_ICONWARNING);
    return exported;
}
