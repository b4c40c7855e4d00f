#include "bench/AnalysisGenerator.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <memory>
#include <random>

#include "bench/BenchSize.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "platform/storage/TempFolders.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Proportions of a large real analysis: a few dozen hazards per task, ten tasks per user, ten users
// per sub-process.
constexpr int HAZARDS_PER_TASK = 50;
constexpr int TASKS_PER_USER = 10;
constexpr int USERS_PER_SUB_PROCESS = 10;
constexpr int ATTACHMENT_COUNT = 3;
// The risk scoring system query for the name of a factor level.
constexpr int INFO_LEVEL_NAME = 8;
constexpr int MAX_LEVELS = 16;
// Status dates fall between 1 January 2020 and the end of 2026 (whole days of an OLE date).
constexpr int FIRST_STATUS_DAY = 43831;
constexpr int STATUS_DAY_SPAN = 7 * 365;

const QStringList kCategories = {u"Mechanical"_s,
    u"Electrical"_s,
    u"Slips / trips / falls"_s,
    u"Ergonomics"_s,
    u"Noise / vibration"_s,
    u"Fire and explosion"_s,
    u"Chemical"_s,
    u"Thermal"_s};
const QStringList kHazardNames = {u"Crushing"_s,
    u"Shearing"_s,
    u"Cutting / severing"_s,
    u"Entanglement"_s,
    u"Drawing-in / trapping"_s,
    u"Impact"_s,
    u"Stabbing / puncture"_s,
    u"Abrasion"_s,
    u"Contact with live parts"_s,
    u"Stored energy"_s,
    u"Lifting / bending / twisting"_s,
    u"Repetitive motion"_s};
const QStringList kUsers = {u"Operator"_s,
    u"Maintenance technician"_s,
    u"Setter"_s,
    u"Cleaner"_s,
    u"Supervisor"_s,
    u"Electrician"_s,
    u"Trainee"_s,
    u"Passer-by"_s,
    u"Material handler"_s,
    u"Quality inspector"_s};
const QStringList kTasks = {u"Normal operation"_s,
    u"Loading / unloading"_s,
    u"Clearing jams"_s,
    u"Changeover"_s,
    u"Lubrication"_s,
    u"Cleaning"_s,
    u"Troubleshooting"_s,
    u"Inspection"_s,
    u"Tool change"_s,
    u"Start-up"_s,
    u"Shutdown"_s,
    u"Waste removal"_s};
const QStringList kParts = {u"the press ram"_s,
    u"the conveyor"_s,
    u"the feed rollers"_s,
    u"the robot arm"_s,
    u"the blade"_s,
    u"the hydraulic unit"_s,
    u"the control cabinet"_s,
    u"the infeed table"_s};
const QStringList kMeasures = {u"Fixed guard with interlocked access door."_s,
    u"Two-hand control at the operator station."_s,
    u"Light curtain stops the motion before the hazard is reached."_s,
    u"Lockout procedure before any intervention."_s,
    u"Warning sign and floor marking."_s,
    u"Training on safe work practice."_s,
    u"Gloves and safety glasses."_s,
    u"Reduced speed while the guard is open."_s};
const QStringList kPersons = {u"A. Lindqvist"_s, u"B. Okafor"_s, u"C. Moreau"_s, u"D. Tanaka"_s, u"E. Novak"_s};

// A fixed-algorithm generator, so a seed gives the same analysis on every machine and library.
class CChooser
{
public:
    explicit CChooser(quint32 seed)
        : m_engine(seed)
    {
    }
    int Below(int n) { return int(m_engine() % quint32(n)); }
    const QString &Pick(const QStringList &list) { return list[Below(int(list.size()))]; }

private:
    std::mt19937 m_engine;
};

// How many levels a factor of a phase has, as the system names them.
int LevelCount(const CRiskModel &model, int phase, int factor)
{
    int count = 0;
    QString name;
    while (count < MAX_LEVELS && model.GetInfo(INFO_LEVEL_NAME, phase, factor, count, &name))
        ++count;
    return count;
}

struct SLevelCounts
{
    std::array<int, 3> initial{};
    std::array<int, 3> final{};
};

std::unique_ptr<CHazardInfo> MakeHazard(CChooser &choose, const SLevelCounts &levels)
{
    const QString &category = choose.Pick(kCategories);
    auto hazard = std::make_unique<CHazardInfo>(choose.Pick(kHazardNames), QString(), category, 0);
    hazard->m_cause = u"Reaching %1 during %2 while it moves (%3)."_s.arg(
        choose.Pick(kParts), choose.Pick(kTasks).toLower(), QString::number(choose.Below(10000)));
    const int measureCount = 1 + choose.Below(3);
    QStringList measures;
    for (int k = 0; k < measureCount; ++k)
        measures.append(choose.Pick(kMeasures));
    hazard->m_measures = measures.join(u"\r\n"_s);
    for (size_t f = 0; f < 3; ++f) {
        hazard->m_initialLevels[f] = levels.initial[f] > 0 ? choose.Below(levels.initial[f]) : -1;
        hazard->m_finalLevels[f] = levels.final[f] > 0 ? choose.Below(levels.final[f]) : -1;
        hazard->m_finalFollowsInitial[f] = 0;
    }
    hazard->m_status = choose.Below(6) - 1; // none, or one of the five statuses
    if (hazard->m_status != CHazardInfo::STATUS_NONE)
        hazard->m_statusDate = FIRST_STATUS_DAY + choose.Below(STATUS_DAY_SPAN);
    if (hazard->m_status == CHazardInfo::STATUS_ONGOING)
        hazard->m_frequency = choose.Below(5);
    hazard->m_personResponsible = choose.Pick(kPersons);
    if (choose.Below(4) == 0)
        hazard->m_comments = u"Checked on site; see the maintenance log."_s;
    hazard->m_reference = u"REF-%1"_s.arg(choose.Below(100000), 5, 10, QChar(u'0'));
    return hazard;
}

std::unique_ptr<CAnalysisInfo> MakeRoot(const SGeneratorOptions &options, const SLevelCounts &levels)
{
    CChooser choose(options.seed);
    auto root = std::make_unique<CProcessAnalysisInfo>();
    root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    root->SetName(u"Generated process analysis %1"_s.arg(options.seed));
    root->SetDescription(u"A generated analysis of %1 hazards."_s.arg(options.hazards));
    root->SetCompany(u"Example Works"_s);
    root->SetFacilityLocation(u"Hall 3"_s);
    root->GetAnalysts() = kPersons.mid(0, 2);

    int made = 0;
    for (int s = 0; made < options.hazards; ++s) {
        auto subProcess = std::make_unique<CSubProcessInfo>(u"Station %1"_s.arg(s + 1), 0);
        subProcess->GetData().SetType(choose.Below(7));
        subProcess->GetData().SetCompletionPercent(25 * choose.Below(5));
        CQVInfo *station = root->AddChild(std::move(subProcess), false);
        for (int u = 0; u < USERS_PER_SUB_PROCESS && made < options.hazards; ++u) {
            CQVInfo *user = station->AddChild(
                std::make_unique<CUserInfo>(u"%1 %2"_s.arg(kUsers[u % kUsers.size()]).arg(u + 1), 0), false);
            for (int t = 0; t < TASKS_PER_USER && made < options.hazards; ++t) {
                CQVInfo *task = user->AddChild(
                    std::make_unique<CTaskInfo>(u"%1 %2"_s.arg(kTasks[t % kTasks.size()]).arg(t + 1), 0), false);
                for (int h = 0; h < HAZARDS_PER_TASK && made < options.hazards; ++h, ++made)
                    task->AddChild(MakeHazard(choose, levels), false);
            }
        }
    }
    return root;
}

bool AddAttachments(CQuillestraDoc &doc, quint32 seed, QString *error)
{
    // The document copies each file, so the sources may go with this folder.
    const CMarkedTempFolder sources;
    if (!sources.IsValid()) {
        *error = u"no temporary folder for the attachments"_s;
        return false;
    }
    CChooser choose(seed ^ 0x5A5A5A5Au);
    for (int k = 0; k < ATTACHMENT_COUNT; ++k) {
        const QString path = sources.FilePath(u"note-%1.txt"_s.arg(k + 1));
        QFile file(path);
        QByteArray bytes;
        const int lines = 50 + choose.Below(200);
        for (int line = 0; line < lines; ++line)
            bytes += "Inspection note " + QByteArray::number(choose.Below(1000000)) + "\r\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            *error = u"cannot write %1"_s.arg(path);
            return false;
        }
        file.close();
        if (!doc.AddAttachment(path, true, QString(), false)) {
            *error = u"cannot attach %1"_s.arg(path);
            return false;
        }
    }
    return true;
}

} // namespace

bool GenerateAnalysis(CQuillestraDoc &doc, const SGeneratorOptions &options, QString *error)
{
    auto *model = dynamic_cast<CRiskModel *>(doc.GetRiskModel());
    if (!model || !CRiskModelList::LoadFromResource(*model, 0, CQuillestraDoc::CREATOR_THIS_PRODUCT)) {
        *error = u"the built-in risk scoring system cannot be loaded"_s;
        return false;
    }
    SLevelCounts levels;
    for (int f = 0; f < 3; ++f) {
        levels.initial[size_t(f)] = LevelCount(*model, 1, f + 1);
        levels.final[size_t(f)] = LevelCount(*model, 2, f + 1);
    }
    SGeneratorOptions sized = options;
    sized.hazards = BenchSize(options.hazards);
    doc.SetAnalysisInfo(MakeRoot(sized, levels));
    return !options.attachments || AddAttachments(doc, options.seed, error);
}

int CountHazards(const CQuillestraDoc &doc)
{
    int count = 0;
    if (CAnalysisInfo *root = doc.GetAnalysisInfo())
        ForEachHazard(*root, [&count](CHazardInfo &) { ++count; });
    return count;
}
