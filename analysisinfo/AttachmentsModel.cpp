/*
 * Presents a document's attachments as a flat, read-only table. Refill takes a snapshot of
 * ready-made texts, from which data answers without asking the document again, so the model shows
 * changes to the document only after another Refill. Rows can differ from document indexes when
 * photos are hidden, and RowOfAttachment and AttachmentAt translate between the two.
 */
#include "analysisinfo/AttachmentsModel.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

#include "analysisinfo/AttachmentList.h"
#include "analysisinfo/AttachmentTexts.h"
#include "analysisinfo/StringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/StringTable.h"

CAttachmentsModel::CAttachmentsModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_coverSuffix(LoadResString(IDS_COVER_SUFFIX))
{
}

void CAttachmentsModel::Refill(const CQuillestraDoc *doc, bool hidePhotos)
{
    // Every change to m_rows stays between the begin and end of the reset, because attached views
    // drop their old indexes and read the rows anew.
    beginResetModel();
    m_rows.clear();
    if (doc) {
        for (const SAttachmentEntry &entry : ListedAttachments(*doc, hidePhotos)) {
            SAttachmentFileInfo info;
            doc->GetAttachmentInfo(entry.index, info);
            // The name is stored twice: the first copy stays as it is for the icon lookup, the
            // second may get the cover suffix, which would otherwise end up in the extension.
            SRow row{entry.index,
                entry.name,
                entry.name,
                FormatAttachmentSize(AttachmentSize(info)),
                FormatAttachmentDate(info.lastWriteTime)};
            if (doc->IsAttachmentMarked(entry.index))
                row.name += m_coverSuffix;
            m_rows.append(row);
        }
    }
    endResetModel();
}

int CAttachmentsModel::RowOfAttachment(int attachmentIndex) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].index == attachmentIndex)
            return row;
    }
    return -1;
}

int CAttachmentsModel::AttachmentAt(int row) const
{
    // The range check lets a view pass -1 for "no current row" and get -1 back.
    return row >= 0 && row < m_rows.size() ? m_rows[row].index : -1;
}

int CAttachmentsModel::rowCount(const QModelIndex &parent) const
{
    // Table cells have no children, so a valid parent reports no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CAttachmentsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant CAttachmentsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SRow &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NAME:
            return row.name;
        case SIZE:
            return row.size;
        case DATE:
            return row.date;
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == NAME)
            return IconFor(row.fileName);
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == SIZE)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case INDEX_ROLE:
        // Answered without looking at the column, so any cell of a row leads to its attachment.
        return row.index;
    }
    return {};
}

QVariant CAttachmentsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const kTitles[COLUMN_COUNT] = {"Name", "Size", "Date"};
    return section >= 0 && section < COLUMN_COUNT ? QString::fromLatin1(kTitles[section]) : QVariant();
}

QIcon CAttachmentsModel::IconFor(const QString &name) const
{
    // The cache key is the lower-case extension with its dot: "Plan.PDF" and "notes.pdf" share
    // ".pdf", and names without a dot share the empty key.
    const int dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    auto cached = m_icons.constFind(extension);
    if (cached != m_icons.cend())
        return *cached;
    // The type comes from the name alone: the file may not have been extracted yet.
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    const QIcon fallback = QFileIconProvider().icon(QFileIconProvider::File);
    // The theme's icon for the exact type is preferred, then the one for its general kind, then
    // the plain file icon.
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
    m_icons.insert(extension, icon);
    return icon;
}
