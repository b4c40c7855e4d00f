#include "platform/spelling/LexiconTable.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SLexiconCode
{
    const char *code;
    const char *hunspell; // candidates separated by blanks, most fitting first
};

// Codes missing here (Finnish, Yiddish, Greenlandic, Macedonian, Maltese, Romansh, Albanian, German
// before the reform, the legal and medical word lists) have no Debian dictionary.
constexpr SLexiconCode kCodes[] = {
    {"af", "af_ZA"},
    {"am", "en_US"},
    {"ar", "ar"},
    {"be", "be_BY"},
    {"bg", "bg_BG"},
    {"br", "en_GB"},
    {"ca", "en_CA"},
    {"nb", "nb_NO no_NO"},
    {"nn", "nn_NO"},
    {"cs", "cs_CZ"},
    {"da", "da_DK"},
    {"du", "nl_NL nl"},
    {"el", "el_GR"},
    {"eo", "eo eo_EO"},
    {"et", "et_EE"},
    {"eu", "eu_ES eu"},
    {"fo", "fo_FO"},
    {"fr", "fr_FR fr"},
    {"ge", "de_DE"},
    {"gn", "de_DE"},
    {"hr", "hr_HR"},
    {"hu", "hu_HU"},
    {"is", "is_IS"},
    {"it", "it_IT"},
    {"iw", "he_IL he"},
    {"lt", "lt_LT"},
    {"lv", "lv_LV"},
    {"pb", "pt_BR"},
    {"pl", "pl_PL"},
    {"po", "pt_PT"},
    {"ro", "ro_RO"},
    {"ru", "ru_RU"},
    {"sc", "ca_ES ca"},
    {"si", "sw_TZ sw_KE sw"},
    {"sk", "sk_SK"},
    {"sl", "sl_SI"},
    {"sp", "es_ES es"},
    {"sr", "sr_RS sr"},
    {"sw", "sv_SE sv"},
    {"tu", "tr_TR"},
    {"uk", "uk_UA"},
    {"fc", "fr_CA"},
};

} // namespace

QStringList HunspellNamesForLexicon(const QString &lexiconFile)
{
    // "ssce" + code, "2" for the companion file, then the extension.
    static const QRegularExpression pattern(
        u"^ssce([a-z]{2})2?\\.(tlx|clx)$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(lexiconFile.trimmed());
    if (!match.hasMatch())
        return {};
    const QString code = match.captured(1).toLower();
    for (const SLexiconCode &entry : kCodes) {
        if (code == QLatin1StringView(entry.code))
            return QString::fromLatin1(entry.hunspell).split(u' ', Qt::SkipEmptyParts);
    }
    return {};
}
