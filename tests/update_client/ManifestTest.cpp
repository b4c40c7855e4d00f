/*
 * Checks how a downloaded manifest is read and how its RTF notes become plain text. The manifest
 * tests start from one valid text, change or extend it, and pass it through Read(), which writes
 * it to a temporary file for ReadManifest(). Both the return value and the filled structure
 * matter, since some odd values are replaced by defaults while missing ones make the whole
 * manifest invalid.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "update/Manifest.h"
#include "update/ManifestRtf.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCode = u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s;

// [Product] must stay the last section, because tests append further keys to this text and expect
// them to belong to it.
const QByteArray kValid = "[General]\nProductCode={5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}\n"
                          "[Versions]\nProduct=9.2.0\n"
                          "[Product]\nUpdateURL=https://u.example/p/q920.dat\nInfoURL=https://u.example/info\n"
                          "Signature=00112233445566778899AABBCCDDEEFF80\nSize=2048\n";

bool Read(const QByteArray &text, SManifest &manifest)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"product.inf"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return ReadManifest(path, kCode, manifest);
}

// The argument must be a complete line. One that does not occur leaves the text valid, and the
// case that expects a refusal then fails.
QByteArray Without(const QByteArray &line)
{
    QByteArray text = kValid;
    return text.replace(line + '\n', "");
}

TEST(Manifest, RequiredValuesAndTheProductCode)
{
    SManifest manifest;
    ASSERT_TRUE(Read(kValid, manifest));
    EXPECT_EQ(manifest.version, u"9.2.0"_s);
    EXPECT_EQ(manifest.updateUrl, u"https://u.example/p/q920.dat"_s);
    EXPECT_EQ(manifest.packageSize, 2048u);
    // Without release notes in the manifest, a text from the string table takes their place.
    EXPECT_EQ(manifest.releaseNotes, LoadResString(591));
    EXPECT_TRUE(manifest.rtfReleaseNotes.isEmpty());

    const std::pair<const char *, QByteArray> invalid[] = {
        {"no version", Without("Product=9.2.0")},
        {"no package", Without("UpdateURL=https://u.example/p/q920.dat")},
        {"no information page", Without("InfoURL=https://u.example/info")},
        {"no signature", Without("Signature=00112233445566778899AABBCCDDEEFF80")},
        {"no size", Without("Size=2048")},
        {"another product", QByteArray(kValid).replace("{5E2C", "{0000")},
        {"the code in lower case", QByteArray(kValid).replace("{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}",
                                       "{5e2c7a19-8d4b-4f06-9c3a-71b0d2e4f685}")},
        {"not a manifest", "<html>Sign in to the hotel network</html>"},
    };
    // The structure still holds values from the valid manifest, so only the return value is judged
    // here.
    for (const auto &[name, text] : invalid)
        EXPECT_FALSE(Read(text, manifest)) << name;
}

TEST(Manifest, ASizeOfZeroOrNoNumberMeansTenMegabytes)
{
    // Leading digits count and the rest is dropped, so 123kb gives 123; many has no digits and
    // ends up at the default like 0.
    const std::pair<QByteArray, quint32> cases[] = {
        {"0", DEFAULT_PACKAGE_SIZE}, {"many", DEFAULT_PACKAGE_SIZE}, {"1048576", 1048576}, {"123kb", 123}};
    for (const auto &[size, expected] : cases) {
        SManifest manifest;
        ASSERT_TRUE(Read(QByteArray(kValid).replace("Size=2048", "Size=" + size), manifest));
        EXPECT_EQ(manifest.packageSize, expected) << size.constData();
    }
}

TEST(Manifest, NumberedReleaseNotesStopAtTheFirstGap)
{
    SManifest manifest;
    // The file holds the four characters [\n], which become a line break. Notes are joined with
    // nothing between them, and number 4 is not reached because number 3 is absent.
    ASSERT_TRUE(Read(kValid + "ReleaseNotes1=Faster reports.[\\n]\nReleaseNotes2=New checklists.\n"
                              "ReleaseNotes4=Never read.\nRTFReleaseNotes1={\\rtf1 Hello}\n",
        manifest));
    EXPECT_EQ(manifest.releaseNotes, u"Faster reports.\r\nNew checklists."_s);
    EXPECT_EQ(manifest.rtfReleaseNotes, u"{\\rtf1 Hello}"_s);
}

TEST(ManifestRtf, ShowsTheTextOfRtfNotes)
{
    const std::pair<QString, QString> cases[] = {
        {u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\b Fixes\\b0\\par "
         "Faster \\'e9dition\\par}"_s,
            u"Fixes\nFaster \u00e9dition"_s},
        {u"{\\rtf1{\\*\\generator Writer;}Tab\\tab stop \\{braces\\} \\u8364?}"_s, u"Tab\tstop {braces} \u20ac"_s},
        {u"plain text"_s, u"plain text"_s},
    };
    for (const auto &[rtf, text] : cases)
        EXPECT_EQ(RtfToPlainText(rtf), text) << rtf.toStdString();
}

} // namespace
