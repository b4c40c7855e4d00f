#pragma once

#include <QList>
#include <QString>

class CQuillestraDoc;

// Which attachments the attachments list and the attachments menu show, and in what order.

struct SAttachmentEntry
{
    int index = -1; // the attachment's index in the document
    QString name;
};

// The attachments the list shows, in document order: photos (names beginning with the picture prefix,
// longer than it) are left out when hidePhotos is set.
QList<SAttachmentEntry> ListedAttachments(const CQuillestraDoc &doc, bool hidePhotos);

// The attachments the menu offers: the first twenty by name in alphabetical order, ignoring case.
QList<SAttachmentEntry> AttachmentMenuEntries(const CQuillestraDoc &doc);
constexpr int ATTACHMENT_MENU_SIZE = 20;

// The row selected after row was removed from a list that now has count rows: the same row, or the
// new last one when the last row went; -1 when the list is empty.
int RowAfterRemoval(int row, int count);
