#pragma once

#include <QIcon>

struct SLibraryMenuItem;

// The images of the Library menu's display items: the library lists' picture of the active checklist
// or of the default risk scoring system, with the padlock of a locked file or the struck pencil of a
// read-only one, so that the menu shows at a glance whether the file in use can be changed.
QIcon ChecklistMenuImage(const SLibraryMenuItem &item);
QIcon RiskSystemMenuImage(const SLibraryMenuItem &item);
