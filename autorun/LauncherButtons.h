#pragma once

#include <QString>

#include <span>

// The launcher window and its buttons, in one description that both the window and the drawing of its
// pictures read: the window lays the buttons out from it, the picture tool writes each button's
// pictures from its name and label.

enum class LauncherAction
{
    Install,
    Run,
    Uninstall,
    ViewHelp,
    ViewTutorial,
    ViewDocument,
    InstallViewer,
    Exit
};

struct SLauncherButton
{
    int id; // control number
    const char16_t *name; // window text: the pictures are named after it ("InstallQuillestraU")
    int top; // pixels from the window's top; every button stands at LAUNCHER_BUTTON_LEFT
    int height; // of its pictures
    LauncherAction action;
    const char16_t *document; // below the launcher folder, for ViewDocument
    const char16_t *label; // what its pictures read; "\n" between two lines
};

constexpr int IDD_AUTORUN = 102;
constexpr int LAUNCHER_WIDTH = 632;
constexpr int LAUNCHER_HEIGHT = 480;
constexpr int LAUNCHER_BUTTON_LEFT = 254;
constexpr int LAUNCHER_BUTTON_WIDTH = 291;
// The background picture's resource name.
constexpr const char16_t *LAUNCHER_BACKGROUND = u"AUTORUNBMP";

constexpr int IDC_VIEWDOC1 = 1003;
constexpr int IDC_VIEWDOC2 = 1004;
constexpr int IDC_UNINSTALL = 1005;
constexpr int IDC_VIEWTUTORIAL = 1006;
constexpr int IDC_RUN = 1007;
constexpr int IDC_INSTALL = 1008;
constexpr int IDC_EXIT = 1009;
constexpr int IDC_VIEWHELP = 1010;
// A third document button the window keeps hidden and never sets up.
constexpr int IDC_VIEWDOC3 = 1011;
constexpr int IDC_INSTALLVIEWER = 1012;

// The visible buttons, top to bottom.
std::span<const SLauncherButton> GetLauncherButtons();

// The button with that control number; null for another number.
const SLauncherButton *FindLauncherButton(int id);

// The pictures a button has, by the letter after its name: up, down, focused, disabled.
constexpr char16_t LAUNCHER_PICTURE_LETTERS[] = {u'U', u'D', u'F', u'X'};
