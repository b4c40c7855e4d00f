#pragma once

#include <QImage>

#include <functional>
#include <memory>

class CHelpDialog;

// Pictures of a sub-process dialog: with lean analysis (setting 77) on or off for the time the dialog
// is made, its "Properties" tab and, when there is one, its "Lean Analysis" tab side by side.
QImage GrabLeanTabs(bool leanEnabled, const std::function<std::unique_ptr<CHelpDialog>()> &makeDialog);
