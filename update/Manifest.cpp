/*
 * Fills an SManifest from a profile file. ReadManifest copies the plain values first, then refuses
 * the file if a required one is missing or the product differs, and only after that works out the
 * package size and the release notes. Missing and empty keys look alike to it, since Read gives an
 * empty string for both.
 */
#include "update/Manifest.h"

#include "core/services/StringTable.h"
#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int VALUE_CHARS = 2048;
constexpr unsigned IDS_DEFAULT_RELEASE_NOTES = 591;

// A value, or empty when the key is missing or empty.
QString Read(const CProfileFile &file, const QString &section, const QString &key)
{
    return file.GetString(section, key, {}, VALUE_CHARS);
}

QString NumberedText(const CProfileFile &file, const QString &stem)
{
    QString text;
    // Numbering starts at 1 and the first missing or empty key ends the text, so a gap hides the
    // later parts.
    for (int n = 1;; ++n) {
        const QString value = Read(file, u"Product"_s, stem + QString::number(n));
        if (value.isEmpty())
            break;
        text += value;
    }
    // Replaced after joining, so a line-break marker split over two values is still found.
    return text.replace(u"[\\n]"_s, u"\r\n"_s);
}

} // namespace

bool ReadManifest(const QString &path, const QString &productCode, SManifest &manifest)
{
    CProfileFile file;
    if (!file.Load(path))
        return false;
    // Reset only once the file has loaded: a failed load leaves the caller's manifest as it was.
    manifest = {};
    manifest.productCode = Read(file, u"General"_s, u"ProductCode"_s);
    manifest.version = Read(file, u"Versions"_s, u"Product"_s);
    manifest.updateUrl = Read(file, u"Product"_s, u"UpdateURL"_s);
    manifest.infoUrl = Read(file, u"Product"_s, u"InfoURL"_s);
    manifest.signature = Read(file, u"Product"_s, u"Signature"_s);
    manifest.packageSignature = Read(file, u"Product"_s, u"PackageSignature"_s);
    manifest.alwaysUrl = Read(file, u"Popups"_s, u"AlwaysURL"_s);
    manifest.noUpdateUrl = Read(file, u"Popups"_s, u"NoUpdateURL"_s);
    const QString size = Read(file, u"Product"_s, u"Size"_s);
    if (manifest.productCode != productCode || manifest.version.isEmpty() || manifest.updateUrl.isEmpty()
        || manifest.infoUrl.isEmpty() || size.isEmpty() || manifest.signature.isEmpty())
        return false;

    // Read as a decimal number up to the first other character; nothing readable means the default.
    qsizetype digits = 0;
    while (digits < size.size() && size[digits] >= u'0' && size[digits] <= u'9')
        ++digits;
    // "5000 KB" gives 5000; no leading digits, or a number too large for 32 bits, gives 0 and
    // hence the default.
    manifest.packageSize = size.left(digits).toUInt();
    if (manifest.packageSize == 0)
        manifest.packageSize = DEFAULT_PACKAGE_SIZE;

    manifest.releaseNotes = Read(file, u"Product"_s, u"ReleaseNotes1"_s).isEmpty()
        ? LoadResString(IDS_DEFAULT_RELEASE_NOTES)
        : NumberedText(file, u"ReleaseNotes"_s);
    manifest.rtfReleaseNotes = NumberedText(file, u"RTFReleaseNotes"_s);
    return true;
}
