#pragma once

#include <QHash>
#include <QImage>

class IPhotoAttachments;

// The pictures of photos by photo number, read from their attachments' file copies once and kept for
// as long as the cache lives. A photo whose file is missing or unreadable is kept as a null picture.
class CPhotoImageCache
{
public:
    explicit CPhotoImageCache(IPhotoAttachments &attachments);

    const QImage &Get(quint32 number);
    void Drop(quint32 number) { m_pictures.remove(number); }

private:
    IPhotoAttachments &m_attachments;
    QHash<quint32, QImage> m_pictures;
};
