#include "photos/PhotoImageCache.h"

#include <QImageReader>

#include "core/records/PhotoAttachments.h"

CPhotoImageCache::CPhotoImageCache(IPhotoAttachments &attachments)
    : m_attachments(attachments)
{
}

const QImage &CPhotoImageCache::Get(quint32 number)
{
    auto found = m_pictures.find(number);
    if (found != m_pictures.end())
        return *found;
    QImage picture;
    // A number read from a file need not name a photo: only a real photo number names an attachment.
    if (number >= 1 && number <= quint32(MAX_PHOTO_NUMBER)) {
        const QString file = m_attachments.GetAttachmentFile(GetPictureName(int(number)));
        if (!file.isEmpty()) {
            QImageReader reader(file);
            // Photos are stored as taken: the camera's orientation mark says which way is up.
            reader.setAutoTransform(true);
            picture = reader.read();
        }
    }
    return *m_pictures.insert(number, picture);
}
