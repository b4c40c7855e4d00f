#pragma once

#include <QString>

class CQuillestraDoc;

// Attachments made from the forms of the program's Forms folder.

// "<program folder>/Forms" (the real folder when its name differs in case).
QString GetFormsFolder();

// The name proposed for a document made from the form at formPath: its file name ending in ".doc"
// in place of its own extension.
QString ProposedFormDocumentName(const QString &formPath);
// The name entered for it, with ".doc" added when it has no extension.
QString CompleteFormDocumentName(const QString &name);

// Attaches a copy of the form at path to doc under displayName. A missing form (message 477) or a
// copy that fails (62704) is reported and nothing is attached: false.
bool AttachFormCopy(CQuillestraDoc &doc, const QString &path, const QString &displayName, bool cover);

// Makes a new document from the form with the word processor and attaches it to doc under name (a
// ".dot" name becomes ".doc"). With editNow the document stays open for the user, and its file is the
// attachment's content. The document is written into the attachments' private folder under a name
// nobody can guess. A missing form (477), no word processor (389) or a failure inside it (its own
// text, else 383) is reported and nothing is attached: false. The word processor is quit when this
// call started it and the document is not left open for editing.
bool AttachFromForm(CQuillestraDoc &doc, const QString &formPath, const QString &name, bool editNow, bool cover);
