#include "tests/fuzz/MobileXmlFuzzEntry.h"

#include <QByteArray>
#include <QStringList>

#include "app/RecordClasses.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/settings/ScopedSettingsStore.h"
#include "mobile/MobileProjectExchange.h"
#include "mobile/MobileXml.h"
#include "riskscoring/RiskModel.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The names of the element and all it holds, in document order, with their attribute names.
QStringList ElementNames(const SXmlElement &element)
{
    QStringList names{element.name};
    for (const auto &[name, value] : element.attributes)
        names << u"@"_s + name;
    for (const auto &child : element.children)
        names << ElementNames(*child);
    return names;
}

} // namespace

bool FuzzMobileProject(const char *data, std::size_t size)
{
    static const CScopedSettingsStore settings;
    FUZZ_CHECK(!GetRecordClasses().empty());
    const std::unique_ptr<SXmlElement> root = ParseMobileXml(QByteArray(data, qsizetype(size)));
    if (!root)
        return false;
    // What is written reads back as the same elements. The format's names are ASCII and it has no
    // namespaces: a name the encoding cannot hold, or a prefixed attribute, may not read back.
    const QString names = ElementNames(*root).join(u' ');
    const std::unique_ptr<SXmlElement> reread = ParseMobileXml(WriteMobileXml(*root));
    FUZZ_CHECK(reread ? ElementNames(*reread).join(u' ') == names : names.contains(u':') || LosesCharacters(names));

    // Only what the import command takes in is imported: a project of the current format, or of a newer
    // one that the user agreed to; a newer base format is refused before anything is read.
    const CMobileProjectExchange &exchange = GetMobileProjectExchange();
    const int checked = exchange.CheckProject(root.get());
    if (checked != CMobileProjectExchange::VALID && checked != CMobileProjectExchange::NEWER_SCHEMA)
        return false;
    CProductAnalysisInfo analysis;
    analysis.SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    CRiskModel system;
    IPhotoAttachments &noPhotos = GetPhotoAttachments();
    FUZZ_CHECK(exchange.ImportInto(analysis, system, *root, FuzzScratchFolder(), noPhotos));
    FUZZ_CHECK(analysis.GetName().size() <= 250);

    // The import's analysis exports as a project again, in the system it was read in.
    const bool riskOnly = !system.IsLoaded()
        || CXmlCursor(*CXmlCursor(*root).Next(u"AnalysisInfo"_s)).NextText(u"RSS"_s).value_or(QString()) == u"0"_s;
    const std::unique_ptr<SXmlElement> project =
        exchange.BuildProject(analysis, system, riskOnly, nullptr, noPhotos, FuzzScratchFolder());
    FUZZ_CHECK(project);
    const std::unique_ptr<SXmlElement> exported = ParseMobileXml(WriteMobileXml(*project));
    FUZZ_CHECK(exported && exchange.CheckProject(exported.get()) == CMobileProjectExchange::VALID);
    return true;
}
