#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>

class CQuillestraDoc;

// The attachments of the open analysis as the Attachments tab shows them: one row per listed
// attachment with its name, size and date. The icon, list and details views all show this model.
class CAttachmentsModel : public QAbstractTableModel
{
public:
    enum Column
    {
        NAME,
        SIZE,
        DATE,
        COLUMN_COUNT,
    };
    // The attachment's index in the document, on every cell.
    static constexpr int INDEX_ROLE = Qt::UserRole;

    explicit CAttachmentsModel(QObject *parent = nullptr);

    // Reads the attachments of doc again (none for null); photos are left out when hidePhotos is set.
    void Refill(const CQuillestraDoc *doc, bool hidePhotos);
    // The row of the attachment with this document index; -1 when it is not listed.
    int RowOfAttachment(int attachmentIndex) const;
    int AttachmentAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct SRow
    {
        int index;
        QString fileName; // the attachment's name, which gives the icon
        QString name; // as shown, with the cover suffix
        QString size;
        QString date;
    };

    // The icon of a file name's type, looked up once per extension.
    QIcon IconFor(const QString &name) const;

    QList<SRow> m_rows;
    QString m_coverSuffix;
    mutable QHash<QString, QIcon> m_icons;
};
