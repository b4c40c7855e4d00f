#pragma once

#include <QString>

#include "scenes/SceneRegistry.h"

// Renders every scene of registry on its stage and checks each window a scene grabs against the
// window conventions (WindowConventions.h), and each image a scene asks the image lists for. Writes
// the findings to reportPath, one a line: "<convention>\t<scene>\t<finding>", conventions named
// "cut-text", "shared-mnemonic", "menu-mnemonic", "missing-image", "plain-read-only", "tab-order" and
// "help-key" (F1 on a control opens no page of the help pages in helpFolder); and for each scene a line
// "windows\t<scene>\t<number of windows inspected>". False, with the reason in error, when the report
// cannot be written.
bool CheckSceneConventions(const CSceneRegistry &registry,
    const SSceneContext &context,
    const QString &helpFolder,
    const QString &reportPath,
    QString &error);
