#pragma once

#include <QList>
#include <QString>

#include "core/records/ExObject.h"

class CArchive;

// A named set of photos. The analysis keeps the list of sets; each hazard embeds one set that copies
// the analysis's set it refers to by id (id 0: no set). Photos are attachments of the analysis named
// after their photo number (see PhotoAttachments.h); the set lists the numbers in display order.
class CPhotoSetInfo : public CExObject
{
    DECLARE_SERIAL(CPhotoSetInfo)

public:
    // "<name> (<n> photo[s])" for a set with an id; empty for id 0.
    QString GetCaption() const;
    // Equal ids (when asked), names and descriptions (exactly) and the same photos in the same order.
    bool IsEqual(const CPhotoSetInfo &other, bool compareId) const;
    // Takes name, description and photos; the id stays.
    void Copy(const CPhotoSetInfo &other);
    // No set: id 0, no texts, no photos.
    void Clear();

    // The bag, id, name, description, then the photo numbers (a count and a 32-bit word each).
    void Serialize(CArchive &ar) override;

    qint32 GetId() const { return m_id; }
    void SetId(qint32 id) { m_id = id; }
    const QString &GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    const QString &GetDescription() const { return m_description; }
    void SetDescription(const QString &description) { m_description = description; }
    QList<quint32> &GetPhotoIds() { return m_photoIds; }
    const QList<quint32> &GetPhotoIds() const { return m_photoIds; }

private:
    qint32 m_id = 0;
    QString m_name;
    QString m_description;
    QList<quint32> m_photoIds;
};
