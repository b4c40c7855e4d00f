#pragma once

#include <QStringList>

class IUpdaterUi;

// Runs one of the updater programs over its windows: makes the application (offscreen where no display
// is, as a Silent run may have none), titles it "Product Updater" and calls run with the arguments.
int RunWithWindows(int argc, char *argv[], int (*run)(IUpdaterUi &ui, const QStringList &arguments));
