#pragma once

#include <QString>

// The guidance text of a pane of the alternative-method page: the program's own text resource of that
// name (":/files/<name>"), formatted as Markdown. Throws CResourceException when the program has no
// such resource.
QString LoadGuidanceText(const QString &resourceName);
