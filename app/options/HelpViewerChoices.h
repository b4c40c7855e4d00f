#pragma once

#include <QString>

#include <vector>

// The Help page's "Help Viewer" list: the default browser always, Internet Explorer and Netscape only
// where the HTML opener found them. Each item carries the value of setting 8 it stands for.
struct SHelpViewerChoice
{
    QString text;
    int value;
};

std::vector<SHelpViewerChoice> HelpViewerChoices(bool ieFound, bool netscapeFound);

// The item that shows value: a browser that is not there shows the default browser; a value the list
// does not know selects nothing (-1).
int HelpViewerIndex(const std::vector<SHelpViewerChoice> &choices, int value);
// The value of the item at index; -1 for no item, as the list answers then.
int HelpViewerValue(const std::vector<SHelpViewerChoice> &choices, int index);
