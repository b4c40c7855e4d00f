#pragma once

class QWidget;

// Editors that hold typed text the records do not have yet (a cell or a label edited in place) hand
// it over when the focus leaves them. Whatever saves, closes or reads the whole analysis asks them to
// hand it over first, whether they have the focus or wait under a modal dialog, through the one call
// below: it ends each open editor as leaving it would.

// An editor of the program's own that answers the hand-over.
class IEditHolder
{
public:
    virtual ~IEditHolder() = default;
    // Ends the open edit, keeping what was typed, as leaving the editor does.
    virtual void HandOverEdit() = 0;
    virtual bool IsEditOpen() const = 0;
};

// Ends every editor open in root and the windows it owns (item views' cell and label editors and
// every IEditHolder), except in modal dialogs, which take their edits when they end. What the owners
// do with the text once an editor has closed (a rename that may ask the user) has run on return, for
// these editors and for one that closed just before. Returns whether an editor was open.
bool HandOverOpenEdits(QWidget *root);

// Whether an editor is open in root, as HandOverOpenEdits would find it.
bool HasOpenEdits(const QWidget *root);
