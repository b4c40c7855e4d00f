#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opening documents and links with the desktop's own applications. Whatever is opened may come from a
// document or a library file, so targets are sorted before anything starts:
// - http and https addresses, mail addresses that attach nothing, and existing files of the everyday
//   document types (by the type their name gives: PDF, office documents, text, web pages, pictures,
//   videos) open at once;
// - programs (an executable file, a launcher such as a ".desktop" file) and addresses that are code
//   ("javascript:") never run;
// - a missing file, or text that is neither an address nor an absolute path, is not opened;
// - anything else (another file type, a folder, another scheme, a mail address with other fields) is
//   opened only when the caller's confirmation, shown the whole target, agrees.

// Asked before opening an unusual target; true opens it.
using ShellConfirm = std::function<bool(const QString &target)>;
// Hands a checked address to the desktop; false when it could not be handed over.
using ShellLaunch = std::function<bool(const QUrl &url)>;

enum class ShellTargetKind
{
    Open, // opens without asking
    Ask, // opens only when confirmed
    Refuse, // a program: never opened
    Missing // a file that does not exist, or no address at all
};

struct SShellTarget
{
    ShellTargetKind kind = ShellTargetKind::Ask;
    QUrl url; // what is handed to the desktop (a local file as a file: URL)
};

// Sorts target: an address ("https://...", "file:///...") or an absolute path.
SShellTarget ClassifyShellTarget(const QString &target);

// Whether the file at path is a program or a launcher, by its mode, its name and its content.
bool IsProgramFile(const QString &path);

// Whether the file at path is of a document type that opens without asking, by its name.
bool IsEverydayDocument(const QString &path);

// Applies the rules above and hands what may open to launch. False when the target is refused,
// missing, not confirmed, or launch fails.
bool OpenShellTarget(const QString &target, const ShellConfirm &confirm, const ShellLaunch &launch);

// The opener the program uses. Until the desktop one is installed (and in a run without a window
// system) a stand-in answers that nothing can be opened.
class IShellOpener
{
public:
    virtual ~IShellOpener() = default;
    virtual bool Open(const QString &target, const ShellConfirm &confirm) = 0;
};

IShellOpener &GetShellOpener();
// Installs opener (not owned; nullptr restores the stand-in) and returns the one it replaces.
IShellOpener *InstallShellOpener(IShellOpener *opener);
