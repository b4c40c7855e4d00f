#include "ui/VideoHelpButton.h"

#include "ui/HelpSupport.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CThemeButton *CreateVideoHelpButton(QWidget *window)
{
    auto *button = new CThemeButton(window);
    button->setText(u"Help"_s);
    SetControlId(button, IDC_VIDEO_HELP);
    button->setObjectName(u"videoHelp"_s);
    // Enter in the window's fields must not drop the video menu.
    button->setAutoDefault(false);
    return button;
}
