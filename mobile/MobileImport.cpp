// Import: a new product analysis from a project document and the photos beside it.

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <functional>

#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "mobile/MobileProjectExchange.h"
#include "mobile/MobileXml.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The photo files a Photos element names that the package holds: "photo<Id>.jpg" for each positive
// Id. The name is made here from the number, so no text of the file becomes a path.
QStringList PhotoFiles(const SXmlElement *photos, const QString &folder)
{
    QStringList files;
    if (!photos)
        return files;
    CXmlCursor cursor(*photos);
    while (const SXmlElement *photo = cursor.Next(u"Photo"_s)) {
        const int id = LeadingNumber(CXmlCursor(*photo).NextText(u"Id"_s).value_or(QString()));
        const QFileInfo file(QDir(folder).filePath(u"photo%1.jpg"_s.arg(id)));
        if (id > 0 && file.isFile() && !file.isSymLink())
            files << file.filePath();
    }
    return files;
}

// Calls visit for each child of parent named name, in document order.
void ForEachChild(const SXmlElement *parent, const QString &name, const std::function<void(const SXmlElement &)> &visit)
{
    if (!parent)
        return;
    CXmlCursor cursor(*parent);
    while (const SXmlElement *child = cursor.Next(name))
        visit(*child);
}

// The status date, or 0 when its parts make no date.
int ReadStatusDate(const SXmlElement *statusDate)
{
    if (!statusDate)
        return 0;
    CXmlCursor cursor(*statusDate);
    const int day = LeadingNumber(cursor.NextText(u"Day"_s).value_or(QString()));
    const int month = LeadingNumber(cursor.NextText(u"Month"_s).value_or(QString()));
    const int year = LeadingNumber(cursor.NextText(u"Year"_s).value_or(QString()));
    if (year < 1900 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    return CHazardInfo::DaysFromDate(QDate(year, month, day));
}

} // namespace

bool CMobileProjectExchange::Import(CQuillestraDoc &document, const QString &xmlPath) const
{
    if (document.GetRiskModel())
        document.GetRiskModel()->Clear();
    auto product = std::make_unique<CProductAnalysisInfo>();
    product->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    CAnalysisInfo &analysis = *product;
    document.SetAnalysisInfo(std::move(product));

    auto *system = dynamic_cast<CRiskModel *>(document.GetRiskModel());
    const std::unique_ptr<SXmlElement> root = ReadMobileXmlFile(xmlPath);
    if (!system || !root || !ImportInto(analysis, *system, *root, QFileInfo(xmlPath).path(), document.GetAttachments()))
        return false;
    if (system->IsLoaded())
        GetRiskModelList().SetCurrent(system, false, 0);
    document.SetModifiedFlag(false);
    return true;
}

bool CMobileProjectExchange::ImportInto(CAnalysisInfo &analysis,
    CRiskModel &system,
    const SXmlElement &root,
    const QString &folder,
    IPhotoAttachments &attachments) const
{
    if (root.name != u"quillestra"_s)
        return false;
    CXmlCursor top(root);
    const SXmlElement *info = top.Next(u"AnalysisInfo"_s);
    if (!info)
        return false;

    CXmlCursor fields(*info);
    if (const auto text = fields.NextText(u"Name"_s))
        analysis.SetName(*text);
    if (const auto text = fields.NextText(u"Description"_s))
        analysis.SetDescription(*text);
    if (const auto text = fields.NextText(u"Company"_s))
        analysis.SetCompany(*text);
    if (const auto text = fields.NextText(u"FacilityLocation"_s))
        analysis.SetFacilityLocation(*text);
    if (const auto text = fields.NextText(u"Names"_s))
        analysis.GetAnalysts() = QStringList{*text};
    if (const auto text = fields.NextText(u"Parameters"_s))
        analysis.SetLimits(*text);
    if (const auto text = fields.NextText(u"Sources"_s))
        analysis.SetSources(*text);
    int riskNumber = 0;
    if (const auto text = fields.NextText(u"RSS"_s)) {
        riskNumber = LeadingNumber(*text);
        if (const CRiskModel *builtIn = GetRiskOnlyModel(*text == u"0"_s ? 0 : 1))
            system.Copy(*builtIn);
    }

    CPhotoSetList &sets = analysis.GetPhotoSets();
    if (const QStringList files = PhotoFiles(top.Next(u"Photos"_s), folder); !files.isEmpty())
        AddPhotosToSet(*sets.AddNew(nullptr), files, attachments);

    ForEachChild(top.Next(u"Users"_s), u"User"_s, [&](const SXmlElement &userElement) {
        CXmlCursor userFields(userElement);
        const auto userName = userFields.NextText(u"Name"_s);
        if (!userName)
            return;
        CQVInfo *user = analysis.AddChild(std::make_unique<CUserInfo>(*userName, 0), false);
        ForEachChild(userFields.Next(u"Tasks"_s), u"Task"_s, [&](const SXmlElement &taskElement) {
            CXmlCursor taskFields(taskElement);
            const QString taskName = taskFields.NextText(u"Name"_s).value_or(QString());
            if (taskName.isEmpty())
                return;
            CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(taskName, 0), false);
            ForEachChild(taskFields.Next(u"Hazards"_s), u"Hazard"_s, [&](const SXmlElement &hazardElement) {
                ImportHazard(*task, riskNumber, hazardElement, sets, folder, attachments);
            });
        });
    });
    return true;
}

void CMobileProjectExchange::ImportHazard(CQVInfo &task,
    int riskNumber,
    const SXmlElement &element,
    CPhotoSetList &sets,
    const QString &folder,
    IPhotoAttachments &attachments) const
{
    CXmlCursor fields(element);
    const QString name = fields.NextText(u"Name"_s).value_or(QString());
    const QString category = fields.NextText(u"Category"_s).value_or(QString());
    if (name.isEmpty() || category.isEmpty())
        return;
    const QString cause = fields.NextText(u"FailureMode"_s).value_or(QString());
    auto *hazard =
        static_cast<CHazardInfo *>(task.AddChild(std::make_unique<CHazardInfo>(name, cause, category, 0), false));
    hazard->m_measures = fields.NextText(u"Solutions"_s).value_or(QString());
    hazard->m_comments = fields.NextText(u"Comments"_s).value_or(QString());

    if (riskNumber == 0) {
        // A Risk Only project carries factor 1 as the export writes it; packages that carried it as
        // factor elements are still read.
        std::optional<QString> initial = fields.NextText(u"InitialRisk1"_s);
        std::optional<QString> final = fields.NextText(u"FinalRisk1"_s);
        if (!initial && !final) {
            initial = fields.NextText(u"InitialFactor1"_s);
            final = fields.NextText(u"FinalFactor1"_s);
        }
        hazard->m_initialLevels[0] = ReadListValue(initial, m_riskOnlyLevels, true);
        hazard->m_finalLevels[0] = ReadListValue(final, m_riskOnlyLevels, true);
        // A Risk Only system has no second factor: it stays unset.
        hazard->m_initialLevels[1] = -1;
        hazard->m_finalLevels[1] = -1;
    } else if (riskNumber == 1) {
        hazard->m_initialLevels[0] = ReadListValue(fields.NextText(u"InitialFactor1"_s), m_tr3Factor1, true);
        hazard->m_initialLevels[1] = ReadListValue(fields.NextText(u"InitialFactor2"_s), m_tr3Factor2, true);
        hazard->m_finalLevels[0] = ReadListValue(fields.NextText(u"FinalFactor1"_s), m_tr3Factor1, true);
        hazard->m_finalLevels[1] = ReadListValue(fields.NextText(u"FinalFactor2"_s), m_tr3Factor2, true);
    }

    hazard->m_status = ReadListValue(fields.NextText(u"Status"_s), m_statuses, false);
    const int status = hazard->m_status;
    if (status == CHazardInfo::STATUS_COMPLETE || status == CHazardInfo::STATUS_TBD
        || status == CHazardInfo::STATUS_ACTION_ITEM)
        hazard->m_statusDate = ReadStatusDate(fields.Next(u"StatusDate"_s));
    else if (status == CHazardInfo::STATUS_ONGOING)
        hazard->m_frequency = ReadListValue(fields.NextText(u"StatusFrequency"_s), m_frequencies, false);

    if (const QStringList files = PhotoFiles(fields.Next(u"Photos"_s), folder); !files.isEmpty())
        AddPhotosToHazard(sets, hazard->m_photos, files, attachments);
}
