// Import: a new product analysis from a project document and the photos beside it.

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>

#include "analysisinfo/AnalysisInformation.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetAdder.h"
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

// The longest texts the program lets an analyst type into each field (the analysis information tabs,
// the assessment grid's columns): a package is no reason to hold more.
constexpr qsizetype MAX_ITEM_NAME = 250; // user, task and hazard names, the hazard category
constexpr qsizetype MAX_HAZARD_TEXT = 250; // cause, comments
constexpr qsizetype MAX_MEASURES = 375;
// The company name has no limit of its own: a one-line edit box holds at most this many characters.
constexpr qsizetype MAX_COMPANY = 32767;

// At most limit characters of text, never half a surrogate pair.
QString Bounded(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(text[limit - 1].isHighSurrogate() ? limit - 1 : limit);
}

std::optional<QString> NextBoundedText(CXmlCursor &cursor, const QString &name, qsizetype limit)
{
    const std::optional<QString> text = cursor.NextText(name);
    return text ? std::optional<QString>(Bounded(*text, limit)) : std::nullopt;
}

// The package number a Photo element names by its Id; 0 when it names none.
int PhotoId(const SXmlElement &photo)
{
    return LeadingNumber(CXmlCursor(photo).NextText(u"Id"_s).value_or(QString()));
}

} // namespace

// The photos of a package as the import attaches them: the file "photo<Id>.jpg" of each positive Id
// that the package holds, once, under the next free photo number. Every further element naming that
// Id refers to the same photo, so that a package naming one photo many times costs one copy; the name
// is made here from the number, so no text of the file becomes a path.
class CPackagePhotos
{
public:
    CPackagePhotos(CPhotoSetList &sets, const QString &folder, IPhotoAttachments &attachments, bool takeFiles)
        : m_sets(sets)
        , m_folder(folder)
        , m_attachments(attachments)
        , m_takeFiles(takeFiles)
    {
    }

    // A new set of the photos a Photos element names, each once; null when it names none of the
    // package's photos.
    CPhotoSetInfo *AddSet(const SXmlElement *photos)
    {
        if (!photos)
            return nullptr;
        QList<quint32> numbers;
        QSet<int> listed;
        CXmlCursor cursor(*photos);
        while (const SXmlElement *photo = cursor.Next(u"Photo"_s)) {
            if (const int number = Attach(PhotoId(*photo)); number > 0 && !listed.contains(number)) {
                listed.insert(number);
                numbers.append(quint32(number));
            }
        }
        if (numbers.isEmpty())
            return nullptr;
        CPhotoSetInfo *set = m_sets.AddNew();
        set->GetPhotoIds() = numbers;
        return set;
    }

private:
    // The photo number of the package's photo id, attached on first use; 0 when there is none.
    int Attach(int id)
    {
        if (id <= 0)
            return 0;
        const auto known = m_numbers.constFind(id);
        if (known != m_numbers.constEnd())
            return *known;
        int &number = m_numbers[id];
        const QFileInfo file(QDir(m_folder).filePath(u"photo%1.jpg"_s.arg(id)));
        if (!file.isFile() || file.isSymLink())
            return number;
        // Numbers are only taken during the import, so one found taken stays taken: the search goes
        // on from the last number given.
        while (m_next <= MAX_PHOTO_NUMBER && m_attachments.FindAttachment(GetPictureName(m_next)) >= 0)
            ++m_next;
        // Files of the import's own work folder are moved: a photo is never held twice.
        const QString name = GetPictureName(m_next);
        if (m_next <= MAX_PHOTO_NUMBER
            && (m_takeFiles ? m_attachments.AddAttachmentMove(file.filePath(), name)
                            : m_attachments.AddAttachmentCopy(file.filePath(), name)))
            number = m_next++;
        return number;
    }

    // A set for each hazard that names photos: added one by one, they would each walk all others.
    CPhotoSetAdder m_sets;
    const QString m_folder;
    IPhotoAttachments &m_attachments;
    const bool m_takeFiles;
    QHash<int, int> m_numbers;
    int m_next = 1;
};

namespace {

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
    return Import(document, ReadMobileXmlFile(xmlPath).get(), QFileInfo(xmlPath).path(), false);
}

bool CMobileProjectExchange::Import(
    CQuillestraDoc &document, const SXmlElement *root, const QString &folder, bool takePhotos) const
{
    if (document.GetRiskModel())
        document.GetRiskModel()->Clear();
    auto product = std::make_unique<CProductAnalysisInfo>();
    product->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    CAnalysisInfo &analysis = *product;
    document.SetAnalysisInfo(std::move(product));

    auto *system = dynamic_cast<CRiskModel *>(document.GetRiskModel());
    if (!system || !root || !ImportInto(analysis, *system, *root, folder, document.GetAttachments(), takePhotos))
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
    IPhotoAttachments &attachments,
    bool takePhotos) const
{
    if (root.name != u"quillestra"_s)
        return false;
    CXmlCursor top(root);
    const SXmlElement *info = top.Next(u"AnalysisInfo"_s);
    if (!info)
        return false;

    CXmlCursor fields(*info);
    if (const auto text = NextBoundedText(fields, u"Name"_s, InfoTextLimit::NAME))
        analysis.SetName(*text);
    if (const auto text = NextBoundedText(fields, u"Description"_s, InfoTextLimit::DESCRIPTION))
        analysis.SetDescription(*text);
    if (const auto text = NextBoundedText(fields, u"Company"_s, MAX_COMPANY))
        analysis.SetCompany(*text);
    if (const auto text = NextBoundedText(fields, u"FacilityLocation"_s, InfoTextLimit::FACILITY_LOCATION))
        analysis.SetFacilityLocation(*text);
    if (const auto text = NextBoundedText(fields, u"Names"_s, InfoTextLimit::ANALYSTS_JOINED))
        analysis.GetAnalysts() = QStringList{*text};
    if (const auto text = NextBoundedText(fields, u"Parameters"_s, InfoTextLimit::LIMITS))
        analysis.SetLimits(*text);
    if (const auto text = NextBoundedText(fields, u"Sources"_s, InfoTextLimit::SOURCES))
        analysis.SetSources(*text);
    int riskNumber = 0;
    if (const auto text = fields.NextText(u"RSS"_s)) {
        riskNumber = LeadingNumber(*text);
        if (const CRiskModel *builtIn = GetRiskOnlyModel(*text == u"0"_s ? 0 : 1))
            system.Copy(*builtIn);
    }

    CPackagePhotos photos(analysis.GetPhotoSets(), folder, attachments, takePhotos);
    photos.AddSet(top.Next(u"Photos"_s));

    // Each item's children are sorted once they are all there: sorting them for each one added would
    // cost the square of their number.
    ForEachChild(top.Next(u"Users"_s), u"User"_s, [&](const SXmlElement &userElement) {
        CXmlCursor userFields(userElement);
        const auto userName = NextBoundedText(userFields, u"Name"_s, MAX_ITEM_NAME);
        if (!userName)
            return;
        CQVInfo *user = analysis.AppendChild(std::make_unique<CUserInfo>(*userName, 0));
        ForEachChild(userFields.Next(u"Tasks"_s), u"Task"_s, [&](const SXmlElement &taskElement) {
            CXmlCursor taskFields(taskElement);
            const QString taskName = NextBoundedText(taskFields, u"Name"_s, MAX_ITEM_NAME).value_or(QString());
            if (taskName.isEmpty())
                return;
            CQVInfo *task = user->AppendChild(std::make_unique<CTaskInfo>(taskName, 0));
            ForEachChild(taskFields.Next(u"Hazards"_s), u"Hazard"_s, [&](const SXmlElement &hazardElement) {
                ImportHazard(*task, riskNumber, hazardElement, photos);
            });
            task->SortChildren(false);
        });
        user->SortChildren(false);
    });
    analysis.SortChildren(false);
    return true;
}

void CMobileProjectExchange::ImportHazard(
    CQVInfo &task, int riskNumber, const SXmlElement &element, CPackagePhotos &photos) const
{
    CXmlCursor fields(element);
    const QString name = NextBoundedText(fields, u"Name"_s, MAX_ITEM_NAME).value_or(QString());
    const QString category = NextBoundedText(fields, u"Category"_s, MAX_ITEM_NAME).value_or(QString());
    if (name.isEmpty() || category.isEmpty())
        return;
    const QString cause = NextBoundedText(fields, u"FailureMode"_s, MAX_HAZARD_TEXT).value_or(QString());
    auto *hazard =
        static_cast<CHazardInfo *>(task.AppendChild(std::make_unique<CHazardInfo>(name, cause, category, 0)));
    hazard->m_measures = NextBoundedText(fields, u"Solutions"_s, MAX_MEASURES).value_or(QString());
    hazard->m_comments = NextBoundedText(fields, u"Comments"_s, MAX_HAZARD_TEXT).value_or(QString());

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

    if (const CPhotoSetInfo *set = photos.AddSet(fields.Next(u"Photos"_s))) {
        hazard->m_photos.SetId(set->GetId());
        hazard->m_photos.Copy(*set);
    }
}

int CountImportedItems(const SXmlElement &root)
{
    int items = 0;
    for (const auto &child : root.children) {
        if (child->name == u"User"_s || child->name == u"Task"_s || child->name == u"Hazard"_s)
            ++items;
        items += CountImportedItems(*child);
    }
    return items;
}

QList<int> ReferencedPhotoIds(const SXmlElement &root)
{
    QList<int> ids;
    QSet<int> seen;
    const std::function<void(const SXmlElement &)> visit = [&](const SXmlElement &element) {
        for (const auto &child : element.children) {
            if (element.name == u"Photos"_s && child->name == u"Photo"_s) {
                if (const int id = PhotoId(*child); id > 0 && !seen.contains(id)) {
                    seen.insert(id);
                    ids.append(id);
                }
            } else {
                visit(*child);
            }
        }
    };
    visit(root);
    return ids;
}
