#include "update/HandOverTempFiles.h"

#include <QRegularExpression>

#include "update/UpdateFolders.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Prefix(HandOverTempKind kind)
{
    return kind == HandOverTempKind::Archive ? u"qlx-archive-"_s : u"qlx-updater-"_s;
}

// The unique part QTemporaryFile puts in place of "XXXXXX".
bool IsUniquePart(QStringView text)
{
    static const QRegularExpression pattern(u"^[A-Za-z0-9]{6}$"_s);
    return pattern.match(text).hasMatch();
}

bool HasForm(const QString &name, const QString &prefix, const QString &suffix)
{
    return name.size() == prefix.size() + 6 + suffix.size() && name.startsWith(prefix) && name.endsWith(suffix)
        && IsUniquePart(QStringView(name).mid(prefix.size(), 6));
}

} // namespace

QString CreateHandOverTempFile(const QString &folder, HandOverTempKind kind)
{
    return CreateUpdateTempFile(folder, Prefix(kind));
}

bool IsHandOverTempName(const QString &name, HandOverTempKind kind)
{
    return HasForm(name, Prefix(kind), u".tmp"_s);
}

bool IsAnyHandOverTempName(const QString &name)
{
    return IsHandOverTempName(name, HandOverTempKind::Archive)
        || IsHandOverTempName(name, HandOverTempKind::NewUpdater);
}

bool IsDownloadedPackageName(const QString &name)
{
    return name.size() > 4 && !name.startsWith(u'.') && name.endsWith(u".dat"_s, Qt::CaseInsensitive);
}

bool IsUpdateTempName(const QString &name)
{
    return HasForm(name, u"qlx"_s, u".tmp"_s);
}
