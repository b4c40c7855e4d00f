#pragma once

#include <QString>
#include <QStringList>

// The one way core code talks to the user. The GUI installs a message-box implementation; tests and
// the headless text rendering install a scripted one. Button sets, icons and answers keep the numbers
// of the classic message boxes, so every caller names the same choices the same way.

namespace PromptButtons {
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;

constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONMASK = 0xF0;

constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
} // namespace PromptButtons

class IPromptService
{
public:
    virtual ~IPromptService() = default;

    // Shows text with the given button set and icon; returns the button chosen (IDOK, IDYES...).
    virtual int MessageBox(const QString &text, unsigned type) = 0;

    // The same under a caption of its own in place of the program's name. A service that shows no
    // caption answers it as any other message.
    virtual int TitledMessageBox(const QString &text, const QString &caption, unsigned type)
    {
        Q_UNUSED(caption);
        return MessageBox(text, type);
    }

    // Whether the application has a visible main window (prompts of a hidden run are not shown).
    virtual bool HasVisibleMainWindow() const = 0;
};

// The service in place; a scripted one answering defaults when nothing was installed.
IPromptService &GetPromptService();

// Installs service (not owned; nullptr restores the default) and returns the one it replaces.
IPromptService *InstallPromptService(IPromptService *service);

// Message box by string id; "%1".. in the text are replaced by args.
int PromptMessage(unsigned stringId, unsigned type = PromptButtons::MB_OK, const QStringList &args = {});

// The same under the caption of string captionId.
int PromptTitledMessage(
    unsigned captionId, unsigned stringId, unsigned type = PromptButtons::MB_OK, const QStringList &args = {});

// The button a message box of this type answers when nobody is asked: its default button.
int DefaultAnswer(unsigned type);
