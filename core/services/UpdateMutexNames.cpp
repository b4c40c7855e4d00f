/*
 * Builds the four mutex names once per process: the first GetUpdateMutexNames call fixes them, so
 * a later SetUpdateMutexBaseName no longer changes them.
 */
#include "core/services/UpdateMutexNames.h"

#include "core/services/PlatformProfile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString &BaseName()
{
    static QString baseName;
    return baseName;
}

} // namespace

CUpdateMutexNames::CUpdateMutexNames(const QString &baseName)
{
    // The updaters build the same names, so the prefix follows the same platform answer as theirs.
    const QString prefix = IsWindowsXPOrLater() ? u"Global\\"_s : QString();
    // The order must match the values of UpdateMutexKind, which GetName uses as indexes into
    // m_names.
    static const char16_t *const kSuffixes[] = {u"Updater", u"Main", u"Download", u"PreUpdater"};
    for (int kind = 0; kind < 4; ++kind)
        m_names[kind] = prefix + baseName + QString::fromUtf16(kSuffixes[kind]);
}

QString CUpdateMutexNames::GetName(int kind) const
{
    return kind >= 0 && kind < 4 ? m_names[kind] : QString();
}

void SetUpdateMutexBaseName(const QString &baseName)
{
    BaseName() = baseName;
}

const CUpdateMutexNames &GetUpdateMutexNames()
{
    static const CUpdateMutexNames names(BaseName());
    return names;
}
