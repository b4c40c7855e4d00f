/*
 * Builds the attachment lists for display and picks the row to select after a removal. Entries
 * keep their document index, so an attachment can still be addressed after filtering and sorting.
 */
#include "analysisinfo/AttachmentList.h"

#include <algorithm>

#include "base/LanguageText.h"
#include "core/document/QuillestraDoc.h"

QList<SAttachmentEntry> ListedAttachments(const CQuillestraDoc &doc, bool hidePhotos)
{
    const QString &prefix = CQuillestraDoc::PICTURE_PREFIX;
    QList<SAttachmentEntry> entries;
    for (int i = 0; i < doc.GetAttachmentCount(); ++i) {
        SAttachmentEntry entry;
        entry.index = i;
        doc.GetAttachmentName(i, entry.name);
        if (hidePhotos && entry.name.size() > prefix.size() && entry.name.startsWith(prefix))
            continue;
        entries.append(entry);
    }
    return entries;
}

QList<SAttachmentEntry> AttachmentMenuEntries(const CQuillestraDoc &doc)
{
    QList<SAttachmentEntry> entries = ListedAttachments(doc, false);
    // The stable sort keeps names that compare equal in document order.
    std::stable_sort(entries.begin(), entries.end(), [](const SAttachmentEntry &a, const SAttachmentEntry &b) {
        return CompareText(a.name, b.name) < 0;
    });
    // Cut only after sorting, so the menu gets the alphabetically first names.
    if (entries.size() > ATTACHMENT_MENU_SIZE)
        entries.resize(ATTACHMENT_MENU_SIZE);
    return entries;
}

int RowAfterRemoval(int row, int count)
{
    if (count <= 0)
        return -1;
    // Removing row 4 of five leaves count 4, so row 3 is selected.
    return std::clamp(row, 0, count - 1);
}
