/*
 * Reads a few keys of a risk scoring system file and turns them into the texts and flags of a
 * summary, or gives nothing when the file is refused.
 */
#include "library/RiskSystemSummary.h"

#include <QFileInfo>
#include <QStringList>

#include "library/LibraryFileAccess.h"
#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int NEWEST_SCHEMA = 3;
constexpr int MAX_FACTORS = 3;
constexpr int VALUE_BUFFER = 512;

// A key that is present but empty yields defaultValue just as a missing one does.
int ReadNumber(const CProfileFile &file, const QString &section, const QString &key, int defaultValue)
{
    const QString text = file.GetString(section, key, QString(), VALUE_BUFFER);
    return text.isEmpty() ? defaultValue : file.GetInt(section, key, defaultValue);
}

} // namespace

std::optional<SRiskSystemSummary> ReadRiskSystemSummary(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    CProfileFile file;
    if (!LoadLibraryFile(file, path))
        return std::nullopt;
    const int schema = ReadNumber(file, u"General"_s, u"Schema"_s, -1);
    const int factors = ReadNumber(file, u"Details"_s, u"Factors"_s, 0);
    // A missing Schema reads as -1 and passes; a missing Factors reads as 0 and is refused. The
    // upper limit also bounds the loop below.
    if (schema > NEWEST_SCHEMA || schema < -1 || factors < 1 || factors > MAX_FACTORS)
        return std::nullopt;

    SRiskSystemSummary summary;
    summary.description = file.GetString(u"General"_s, u"Description"_s, QString(), VALUE_BUFFER);
    QStringList levels;
    for (int factor = 1; factor <= factors; ++factor)
        levels.append(QString::number(ReadNumber(file, u"Factor%1"_s.arg(factor), u"Levels"_s, 0)));
    const int riskLevels = ReadNumber(file, u"Risk"_s, u"Levels"_s, 0);
    // Two factors with 5 and 4 levels and 3 risk levels give "[5 x 4] x 3".
    summary.dimensions = u"[%1] x %2"_s.arg(levels.join(u" x "_s)).arg(riskLevels);
    summary.readOnly = ReadNumber(file, u"Security"_s, u"ReadOnly"_s, 0) != 0;
    // A password alone does not lock: ReadOnly must be set too.
    summary.locked =
        summary.readOnly && !file.GetString(u"Security"_s, u"Password"_s, QString(), VALUE_BUFFER).isEmpty();
    return summary;
}
