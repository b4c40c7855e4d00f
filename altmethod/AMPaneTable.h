#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "altmethod/AltMethodFields.h"

// What a control of a guidance or checklist pane is, in the order the pane shows its controls.
enum class AMControlKind
{
    Static, // a text; ids 1962-1966 head the statements and the explanations
    Check, // a statement bound to an int of the record; may control an edit
    Edit, // an explanation bound to a text of the record
    LocationEdit, // a file or location text: several lines, Return starts a new line
    Radio, // sets its int field to value when chosen
    Browse, // "..." that asks for a file and puts its path into edit target
    AttachmentLink, // "Click here to display the File Properties dialog"
    Banner, // a caution note of the program's own, shown in place of a picture
    GroupBegin, // a group box: the following controls, up to GroupEnd, are inside it
    GroupEnd,
};

struct SAMControl
{
    AMControlKind kind;
    int id;
    QString caption;
    AMIntField intField = nullptr;
    AMTextField textField = nullptr;
    int target = -1; // Check: the edit it empties when unchecked; Browse: the edit it fills
    int value = 0; // Radio: the value of its field when chosen
};

// A guidance text: its control and the program's resource that holds it; left says on which panel.
struct SAMBlock
{
    int id;
    QString resource;
    bool left = false;
};

// A link of the right panel: to a help topic, to the alternative-method flowchart, or to the File
// Properties dialog; a lead text (static leadId) may stand above it.
enum class AMLinkKind
{
    Topic,
    Flowchart,
    Attachments,
};

struct SAMLink
{
    int id;
    AMLinkKind kind;
    unsigned topic;
    QString text;
    int leadId = 0;
    QString lead;
};

struct SAMPaneEntry
{
    int node;
    unsigned dialog;
    QString title;
    std::vector<SAMBlock> blocks;
    std::vector<SAMLink> links;
    std::vector<SAMControl> controls;
};

// The fifteen guidance and checklist panes of the alternative-method page, in tree order.
const std::vector<SAMPaneEntry> &GetAMPaneTable();
// The pane of node; null when the node's pane is not in the table.
const SAMPaneEntry *FindAMPaneEntry(int node);

// The enabling rules of a pane: each control they govern, with whether the record's values enable it.
// Controls not listed are always enabled.
std::vector<std::pair<int, bool>> AMControlStates(int node, const CAltMethodInfo &record);
