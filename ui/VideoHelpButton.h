#pragma once

class CThemeButton;
class QWidget;

// The "Help" button (1177) of a window that registers help videos. The help base of the window finds
// it by its number once the window initialises, gives it the video image and its tip, and drops the
// registered videos from it; a page without videos hides it.
CThemeButton *CreateVideoHelpButton(QWidget *window);
