#include "platform/shell/ShellOpen.h"

#include <algorithm>

#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Types the desktop would run rather than show: binaries, scripts, launchers and the formats that
// an installed runtime (Java, Wine, an AppImage) starts as a program.
constexpr const char16_t *PROGRAM_TYPES[] = {
    u"application/x-executable",
    u"application/x-pie-executable",
    u"application/x-sharedlib",
    u"application/x-shellscript",
    u"application/x-desktop",
    u"application/x-ms-dos-executable",
    u"application/x-msdownload",
    u"application/x-msi",
    u"application/x-ms-shortcut",
    u"application/vnd.microsoft.portable-executable",
    u"application/x-java-archive",
    u"application/vnd.appimage",
};

// The documents a user opens every day, which open without a question. Matched exactly, never by a
// parent type: scripts and launchers are text/plain underneath, and their own viewers may run them.
constexpr const char16_t *DOCUMENT_TYPES[] = {
    u"application/pdf",
    u"application/rtf",
    u"application/msword",
    u"application/vnd.ms-excel",
    u"application/vnd.ms-powerpoint",
    u"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    u"application/vnd.openxmlformats-officedocument.presentationml.presentation",
    u"application/vnd.oasis.opendocument.text",
    u"application/vnd.oasis.opendocument.spreadsheet",
    u"application/vnd.oasis.opendocument.presentation",
    u"application/vnd.oasis.opendocument.graphics",
    u"text/plain",
    u"text/csv",
    u"text/html",
    u"image/png",
    u"image/jpeg",
    u"image/gif",
    u"image/bmp",
    u"image/tiff",
    u"image/webp",
    u"video/mp4",
    u"video/mpeg",
    u"video/webm",
    u"video/quicktime",
    u"video/x-msvideo",
    u"video/x-ms-wmv",
    u"audio/mpeg",
    u"audio/x-wav",
};

// Schemes whose address is itself code: there is nothing to confirm.
constexpr const char16_t *CODE_SCHEMES[] = {u"javascript", u"vbscript", u"data"};

// The mail fields that only fill in a message; anything else (a file to attach above all) is asked.
constexpr const char16_t *PLAIN_MAIL_FIELDS[] = {u"to", u"cc", u"bcc", u"subject", u"body"};

template <size_t N>
bool IsOneOf(const QString &text, const char16_t *const (&list)[N])
{
    for (const char16_t *item : list) {
        if (text == QString::fromUtf16(item))
            return true;
    }
    return false;
}

class CUnavailableShellOpener final : public IShellOpener
{
public:
    bool Open(const QString &, const ShellConfirm &) override { return false; }
};

CUnavailableShellOpener g_unavailable;
IShellOpener *g_installed = nullptr;

SShellTarget ClassifyLocalFile(const QString &path, const QUrl &url)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {ShellTargetKind::Missing, url};
    if (info.isFile() && IsProgramFile(path))
        return {ShellTargetKind::Refuse, url};
    return {info.isFile() && IsEverydayDocument(path) ? ShellTargetKind::Open : ShellTargetKind::Ask, url};
}

// A mail address opens unasked only when it fills in nothing but the message's own fields. Decoded
// until nothing changes, so that an encoded "attach" hidden in a name or a value is found too.
bool IsPlainMailAddress(const QUrl &url)
{
    QString text = url.toString(QUrl::FullyEncoded);
    for (int pass = 0; pass < 8; ++pass) {
        const QString decoded = QUrl::fromPercentEncoding(text.toUtf8());
        if (decoded == text)
            break;
        text = decoded;
    }
    if (text.contains(u"attach"_s, Qt::CaseInsensitive))
        return false;
    const QList<std::pair<QString, QString>> fields = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    return std::all_of(fields.begin(), fields.end(), [](const std::pair<QString, QString> &field) {
        return IsOneOf(field.first.trimmed().toLower(), PLAIN_MAIL_FIELDS);
    });
}

} // namespace

bool IsProgramFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isExecutable() || info.suffix().compare(u"desktop"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char16_t *name : PROGRAM_TYPES) {
        if (type.inherits(QString::fromUtf16(name)))
            return true;
    }
    return false;
}

bool IsEverydayDocument(const QString &path)
{
    // By the name alone, as the desktop chooses its viewer: a name it does not know is asked about.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return IsOneOf(type.name(), DOCUMENT_TYPES);
}

SShellTarget ClassifyShellTarget(const QString &target)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return {ShellTargetKind::Missing, {}};
    if (trimmed.startsWith(u'/'))
        return ClassifyLocalFile(trimmed, QUrl::fromLocalFile(trimmed));

    const QUrl url(trimmed);
    // A relative path or plain words name nothing that could be opened.
    if (!url.isValid() || url.scheme().isEmpty())
        return {ShellTargetKind::Missing, url};
    const QString scheme = url.scheme().toLower();
    if (scheme == u"file"_s)
        return ClassifyLocalFile(url.toLocalFile(), url);
    if ((scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty())
        return {ShellTargetKind::Open, url};
    if (scheme == u"mailto"_s)
        return {IsPlainMailAddress(url) ? ShellTargetKind::Open : ShellTargetKind::Ask, url};
    if (IsOneOf(scheme, CODE_SCHEMES))
        return {ShellTargetKind::Refuse, url};
    return {ShellTargetKind::Ask, url};
}

bool OpenShellTarget(const QString &target, const ShellConfirm &confirm, const ShellLaunch &launch)
{
    const SShellTarget sorted = ClassifyShellTarget(target);
    switch (sorted.kind) {
    case ShellTargetKind::Missing:
    case ShellTargetKind::Refuse:
        return false;
    case ShellTargetKind::Ask:
        // Shown as written, so that the user judges the target itself and not a cleaned-up form.
        if (!confirm || !confirm(target))
            return false;
        break;
    case ShellTargetKind::Open:
        break;
    }
    return launch && launch(sorted.url);
}

IShellOpener &GetShellOpener()
{
    return g_installed ? *g_installed : g_unavailable;
}

IShellOpener *InstallShellOpener(IShellOpener *opener)
{
    IShellOpener *previous = g_installed;
    g_installed = opener;
    return previous;
}
