/*
 * Reads the program's version record into a plain value and formats its texts from that copy on
 * demand.
 */
#include "app/dialogs/core/AboutVersion.h"

#include "app/dialogs/DialogStringIds.h"
#include "core/records/AppInfo.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

SAboutVersion SAboutVersion::Current()
{
    SAboutVersion version;
    GetAppInfo().GetVersionInfo(&version.productName,
        &version.major,
        &version.minor,
        &version.build,
        &version.suffix,
        &version.releaseTag,
        &version.buildStamp);
    // Analyses store the product name as the release spells it; the About box shows the program's name.
    version.productName = LoadResString(IDS_PROGRAM_NAME);
    return version;
}

QString SAboutVersion::VersionLine(bool details) const
{
    // Each arg() fills the lowest-numbered marker still in the text, so the calls must keep the
    // order of the markers: 4, 2 and 7 give "name 4.2.7" before the suffix. An empty suffix leaves
    // the space before it.
    QString line = u"%1 %2.%3.%4 %5"_s.arg(productName).arg(major).arg(minor).arg(build).arg(suffix);
    if (details) {
        if (!releaseTag.isEmpty())
            line += u' ' + releaseTag;
        line += u" [ "_s + buildStamp + u" ]"_s;
    }
    return line;
}

QString SAboutVersion::Title() const
{
    return u"About %1 %2.%3 %4"_s.arg(productName).arg(major).arg(minor).arg(suffix);
}
