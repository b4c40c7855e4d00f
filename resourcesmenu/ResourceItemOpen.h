#pragma once

#include <QString>

class CResourcesConfig;

// Opens the document of a Resources menu item: a stored path that is not absolute lies in the Resources
// folder. A missing document, or one no application opens, is reported by message. A program ("EXE"
// or an executable file) is started as it is, with no arguments and no shell; every other document
// goes through the checked opener. True when something was opened or started.
bool OpenResourceItem(const CResourcesConfig &config, const QString &path);
