// The pictures of the photo windows: Photo Management and Photo View on a hazard of the sample with
// two photos added, and the "Large File Size" alert.

#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "photos/LargeFileSizeDlg.h"
#include "photos/PhotoManagementDlg.h"
#include "photos/PhotoViewDlg.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A photo of a machine: a guarded press in a hall, drawn so that every run gives the same picture.
QString WritePhoto(const QTemporaryDir &dir, const QString &name, const QColor &body, int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient hall(0, 0, 0, height);
    hall.setColorAt(0, QColor(0xD8, 0xDE, 0xE4));
    hall.setColorAt(1, QColor(0x8A, 0x90, 0x96));
    painter.fillRect(photo.rect(), hall);
    painter.fillRect(QRect(0, height * 3 / 4, width, height / 4), QColor(0x5A, 0x5E, 0x62));
    const QRect machine(width / 4, height / 5, width / 2, height * 3 / 5);
    painter.fillRect(machine, body);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(machine);
    // The guard's warning stripes.
    const QRect guard(machine.left(), machine.bottom() - height / 10, machine.width(), height / 10);
    painter.setClipRect(guard);
    painter.setPen(Qt::NoPen);
    const int step = guard.height() / 2;
    for (int k = 0, x = guard.left() - guard.height(); x < guard.right(); ++k, x += step) {
        painter.setBrush(k % 2 ? QColor(Qt::black) : QColor(0xF2, 0xC2, 0x1B));
        painter.drawPolygon(QPolygon({QPoint(x, guard.bottom()),
            QPoint(x + step, guard.bottom()),
            QPoint(x + 2 * step, guard.top()),
            QPoint(x + step, guard.top())}));
    }
    painter.end();
    const QString path = dir.filePath(name);
    photo.save(path, "JPG", 90);
    return path;
}

// The sample with two photos added to its first hazard; null when it cannot be opened.
struct SSampleWithPhotos
{
    bool Open(const SSceneContext &context)
    {
        if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
            return false;
        ForEachHazard(*doc.GetAnalysisInfo(), [this](CHazardInfo &each) {
            if (!hazard)
                hazard = &each;
        });
        if (!hazard)
            return false;
        const QStringList files = {WritePhoto(dir, u"press.jpg"_s, QColor(0x3C, 0x78, 0xB4), 640, 480),
            WritePhoto(dir, u"feeder.jpg"_s, QColor(0x4E, 0x9A, 0x52), 480, 640)};
        AddPhotosToHazard(doc.GetAnalysisInfo()->GetPhotoSets(), hazard->m_photos, files, doc.GetAttachments());
        set = FindHazardPhotoSet(doc.GetAnalysisInfo()->GetPhotoSets(), hazard->m_photos);
        if (!set)
            return false;
        set->SetName(u"Press guarding"_s);
        set->SetDescription(u"Infeed guard, before and after"_s);
        hazard->m_photos.Copy(*set);
        return set->GetPhotoIds().size() == 2;
    }

    QTemporaryDir dir;
    CQuillestraDoc doc;
    CHazardInfo *hazard = nullptr;
    CPhotoSetInfo *set = nullptr;
};

QImage RenderManagement(const SSceneContext &context)
{
    SSampleWithPhotos sample;
    if (!sample.Open(context))
        return {};
    CPhotoManagementDlg dialog(*sample.doc.GetAnalysisInfo(), sample.doc.GetAttachments());
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

QImage RenderView(const SSceneContext &context)
{
    SSampleWithPhotos sample;
    if (!sample.Open(context))
        return {};
    CPhotoViewDlg dialog(*sample.set, 1, nullptr, sample.doc.GetAttachments());
    return GrabWidget(dialog);
}

QImage RenderLargeFile(const SSceneContext &)
{
    CLargeFileSizeDlg dialog;
    return GrabWidget(dialog);
}

void RegisterPhotoScenes(CSceneRegistry &registry)
{
    registry.Add(u"photo-management"_s, &RenderManagement);
    registry.Add(u"photo-view"_s, &RenderView);
    registry.Add(u"photo-large-file-size"_s, &RenderLargeFile);
}

const CSceneRegistration registration(&RegisterPhotoScenes);

} // namespace
