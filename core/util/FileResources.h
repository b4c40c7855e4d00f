#pragma once

#include <QString>

// Files compiled into the program (built-in risk scoring systems, templates...) are Qt resources
// under ":/files/", named by their resource name or number.
QString FileResourcePath(const QString &name);
QString FileResourcePath(unsigned id);
