#pragma once

#include <QList>

#include <memory>

#include "ui/HelpDialog.h"

class CPhotoCanvas;
class CPhotoImageCache;
class CPhotoSetInfo;
class IPhotoAttachments;
class QLabel;
class QPushButton;

// "Photo View": the photos of one set one at a time in a resizable window captioned with the set's
// name, with "&<<" and "&>>" around a counter under the picture.
class CPhotoViewDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25835;
    static constexpr int IDC_PREVIOUS = 1876;
    static constexpr int IDC_NEXT = 1877;
    static constexpr int IDC_COUNTER = 1879;

    // Shows set's photos from start. The pictures come from cache (kept by the caller) or, without
    // one, from a cache of the dialog's own read from attachments.
    CPhotoViewDlg(const CPhotoSetInfo &set,
        int start,
        CPhotoImageCache *cache,
        IPhotoAttachments &attachments,
        QWidget *parent = nullptr);
    ~CPhotoViewDlg() override;

    int GetCurrentIndex() const { return m_index; }
    const CPhotoCanvas &GetCanvas() const { return *m_canvas; }

private:
    void ShowPhoto(int index);

    QList<quint32> m_photos;
    int m_index = 0;
    std::unique_ptr<CPhotoImageCache> m_ownCache;
    CPhotoImageCache *m_cache;
    CPhotoCanvas *m_canvas;
    QPushButton *m_previous;
    QPushButton *m_next;
    QLabel *m_counter;
};
