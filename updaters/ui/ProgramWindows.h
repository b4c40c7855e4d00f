#pragma once

#include <QStringList>

class IUpdaterUi;

// Runs one of the updater programs: makes the application, titles it "Product Updater" and calls run
// with the arguments, over its windows on the display, or, where no display is or it cannot be opened,
// over the unattended side, which shows nothing and waits for nobody.
int RunWithWindows(int argc, char *argv[], int (*run)(IUpdaterUi &ui, const QStringList &arguments));
