#include "reports/ReportExportFormats.h"

#include <QFileInfo>

#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SFormatFilter
{
    ReportExportFormat format;
    const char16_t *filter;
    const char16_t *suffix;
    const char16_t *otherSuffix; // a second extension of the format, or empty
};

constexpr SFormatFilter kFormats[] = {
    {ReportExportFormat::Pdf, u"PDF document (*.pdf)", u"pdf", u""},
    {ReportExportFormat::Html, u"Web page (*.html)", u"html", u"htm"},
    {ReportExportFormat::Odt, u"OpenDocument text (*.odt)", u"odt", u""},
    {ReportExportFormat::Text, u"Plain text (*.txt)", u"txt", u""},
    {ReportExportFormat::Csv, u"Comma-separated values (*.csv)", u"csv", u""},
};

} // namespace

QStringList ReportExportFilters()
{
    QStringList filters;
    for (const SFormatFilter &f : kFormats)
        filters << QString::fromUtf16(f.filter);
    return filters;
}

SReportExportChoice ReportExportChoiceFor(const QString &path, qsizetype filterIndex)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const SFormatFilter &f : kFormats) {
        const QString own = QString::fromUtf16(f.suffix);
        const QString other = QString::fromUtf16(f.otherSuffix);
        if (suffix.compare(own, Qt::CaseInsensitive) == 0
            || (!other.isEmpty() && suffix.compare(other, Qt::CaseInsensitive) == 0))
            return SReportExportChoice{f.format, path};
    }
    if (filterIndex < 0 || filterIndex >= qsizetype(std::size(kFormats)))
        filterIndex = 0;
    const SFormatFilter &selected = kFormats[filterIndex];
    // A dot inside a name ("Review 1.5") is no extension: the type's own is added all the same.
    QString named = path;
    if (!named.endsWith(u'.'))
        named += u'.';
    return SReportExportChoice{selected.format, named + QString::fromUtf16(selected.suffix)};
}
