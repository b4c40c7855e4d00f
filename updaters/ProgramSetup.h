#pragma once

#include <QStringList>

class IUpdaterUi;

// What both updater programs do around their run: the prompt service over their windows, where they
// stand (own folder, temporary folder, the library folder setting), and the run itself.
int RunUpdaterProgram(IUpdaterUi &ui, const QStringList &arguments);
int RunPreUpdaterProgram(IUpdaterUi &ui, const QStringList &arguments);
