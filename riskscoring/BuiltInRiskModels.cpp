/*
 * Supplies the risk scoring systems that come with the program and maps old system names to
 * current ones. The models live in one process-wide store and are filled on first request: safety
 * systems from the CSALibrary folder first, then from a resource if allowed, the two risk-only
 * systems from resources alone. Callers get pointers into that store, so they own nothing and must
 * check IsLoaded, since a failed load still returns a model.
 */
#include "riskscoring/BuiltInRiskModels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <iterator>

#include "core/util/FileResources.h"
#include "riskscoring/RiskLibraryFolders.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SAFETY_MODEL_TYPES = 8;

// The index is the method type, so the order is fixed. Resource 0 marks a type without a system (3
// and 4), and the name doubles as the file name looked for, such as "VSL.rmd".
const SBuiltInRiskModel kSafetyModels[SAFETY_MODEL_TYPES] = {
    {u"ISO 13849-1 EN 954 (1999)"_s, 415},
    {u"ISO 13849-1 (2015)"_s, 414},
    {u"ANSI RIA R15.06-1999"_s, 416},
    {},
    {},
    {u"VSL"_s, 1870},
    {u"ANSI RIA R15.306-2015"_s, 1872},
    {u"IEC 62061"_s, 1875},
};

const SBuiltInRiskModel kRiskOnlyModel = {u"Risk Only"_s, 421};

struct SSupersededName
{
    QString oldName;
    QString currentName;
};

// Looked up in a single step, so each currentName has to be the final one; none of them appears as
// an oldName.
const SSupersededName kSupersededNames[] = {
    {u"ANSI B11.0 (TR3) Two Factor"_s, u"ANSI B11.0 Two Factor"_s},
    {u"ANSI RIA R15.306-2015"_s, u"ANSI RIA R15.306-2016"_s},
    {u"Canadian Robotics Z434"_s, u"Canadian Robotics Z434 (2014)"_s},
    {u"SEMI S10 (2007)"_s, u"SEMI S10 (2023)"_s},
    {u"SEMI S10 (2015)"_s, u"SEMI S10 (2023)"_s},
};

// The process-wide built-in models: created empty, filled on first use, kept for the run.
struct SBuiltInModels
{
    std::array<CRiskModel, SAFETY_MODEL_TYPES> safety;
    CRiskModel riskOnly;
    CRiskModel twoFactor;
};

SBuiltInModels &BuiltInModels()
{
    // Constructed at the first call and never moved, so pointers to its models stay valid until
    // the program ends.
    static SBuiltInModels models;
    return models;
}

} // namespace

SBuiltInRiskModel GetBaseRiskModelResource(int legacy, int creator)
{
    // Creator 2 wins over legacy: (1, 2) gives 278 just as (0, 2) does.
    if (creator == 2)
        return {u"ANSI RIA R15.06-1999"_s, 278};
    if (legacy == 0)
        return {u"ANSI B11.0 (TR3) Two Factor"_s, 374};
    return {u"quillestra 1.x"_s, 281};
}

bool LoadRiskModelResource(CRiskModel &model, unsigned resource, const QString &name)
{
    // Cleared before the first possible failure, so a missing resource cannot leave an earlier
    // system in place.
    model.Clear();
    QFile source(FileResourcePath(resource));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The reader works on files; the copy is private to this user and removed when it goes.
    QTemporaryFile copy(QDir::tempPath() + u"/qlxXXXXXX.rmd"_s);
    // The flush matters: LoadRmd opens the copy by name and would miss bytes still held in this
    // object's buffer.
    if (!copy.open() || copy.write(source.readAll()) != source.size() || !copy.flush())
        return false;
    const bool loaded = model.LoadRmd(copy.fileName()) == 1;
    model.SetName(name);
    // The temporary copy is gone once this returns: the model does not point at it.
    model.SetFilePath(QString());
    return loaded;
}

const CRiskModel *GetBuiltInSafetyRiskModel(int type, bool allowResource)
{
    if (type < 0 || type >= SAFETY_MODEL_TYPES)
        return nullptr;
    SBuiltInModels &models = BuiltInModels();
    CRiskModel &requested = models.safety[size_t(type)];
    if (requested.IsLoaded())
        return &requested;

    const QString folder = GetRiskLibraryFolders().GetCSALibraryFolder();
    // One request tries the library file of every type not yet loaded, but only the requested type
    // may fall back to its resource. Asking for type 0 can thus also load type 1 from its file.
    // Types that stay empty are tried again at the next request for an unloaded type.
    for (int t = 0; t < SAFETY_MODEL_TYPES; ++t) {
        const SBuiltInRiskModel &entry = kSafetyModels[t];
        CRiskModel &model = models.safety[size_t(t)];
        if (entry.resource == 0 || model.IsLoaded())
            continue;
        const QString path = FindRiskModelFile(folder, entry.name + u".rmd"_s);
        if (!path.isEmpty() && model.LoadRmd(path) == 1)
            continue;
        // Reached both when there is no file and when the file did not load.
        if (t == type && allowResource)
            LoadRiskModelResource(model, entry.resource, entry.name);
    }
    return &requested;
}

int CBuiltInSafetyRiskModels::LoadBuiltInSafetyRiskModel(int methodType, bool allowBuiltInCopy)
{
    // 0 means loaded, 2 that the model reports LOAD_NEWER, and 1 any other failure, a type outside
    // 0-7 included.
    const CRiskModel *model = GetBuiltInSafetyRiskModel(methodType, allowBuiltInCopy);
    if (model && model->IsLoaded())
        return 0;
    return model && model->GetLoadState() == CRiskModel::LOAD_NEWER ? 2 : 1;
}

int NormalizeSafetyModelType(int type)
{
    return type;
}

const CRiskModel *GetRiskOnlyModel(int which)
{
    SBuiltInModels &models = BuiltInModels();
    if (which != 0 && which != 1)
        return nullptr;
    // Both systems are loaded together whichever is asked for, and the state of twoFactor decides
    // for the pair.
    if (!models.twoFactor.IsLoaded()) {
        const SBuiltInRiskModel base = GetBaseRiskModelResource(0, 1);
        LoadRiskModelResource(models.riskOnly, kRiskOnlyModel.resource, kRiskOnlyModel.name);
        LoadRiskModelResource(models.twoFactor, base.resource, base.name);
    }
    return which == 0 ? &models.riskOnly : &models.twoFactor;
}

int CombinedLevelIndex(int probability, int avoidance)
{
    // Classes come from files: one outside its range would read as a level of other classes.
    if (probability < 0 || probability >= SIL_PROBABILITY_CLASSES || avoidance < 0
        || avoidance >= SIL_AVOIDANCE_CLASSES)
        return -1;
    return avoidance + SIL_AVOIDANCE_CLASSES * probability;
}

QString StripRmdExtension(const QString &name)
{
    if (name.size() > 4 && name.endsWith(u".rmd"_s))
        return name.left(name.size() - 4);
    return name;
}

QString SupersededRiskModelName(const QString &name)
{
    const auto found = std::find_if(std::begin(kSupersededNames), std::end(kSupersededNames), [&name](const auto &e) {
        return e.oldName.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found != std::end(kSupersededNames) ? found->currentName : QString();
}
