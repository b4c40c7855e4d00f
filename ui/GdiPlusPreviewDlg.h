#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QWidget;

// A floating picture window: modeless, resizable, white, showing one picture scaled into its client
// area with the picture's proportions kept. It opens where it was last left (the position kept in two
// numbered settings, written when it goes) and takes the size of each picture loaded into it; with no
// position kept yet it is centred on the screen.
class CGdiPlusPreviewDlg final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDD = 25829;
    static constexpr int IDC_CANVAS = 5150;

    CGdiPlusPreviewDlg(unsigned captionId, QWidget *parent);
    ~CGdiPlusPreviewDlg() override;

    // Reads the kept position from the two settings and places the window there (still hidden).
    void Create(int xSettingId, int ySettingId);
    // A picture of the program's own, or a picture file; loading the one shown does nothing. A file
    // that is no readable picture leaves the window empty.
    void LoadFromResource(int bitmapId);
    void LoadFromFile(const QString &path);
    // 1 shows and activates, 0 hides and lets the picture go, -1 hides a visible window and shows a
    // hidden one, keeping the picture.
    void Show(int mode);

    bool HasImage() const { return !m_image.isNull(); }
    const QImage &GetImage() const { return m_image; }
    // The rectangle the picture is drawn into within a client area of the given size.
    static QRect FittedRect(const QSize &image, const QSize &client);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void TakeImage(const QImage &image);
    void SavePosition() const;

    QImage m_image;
    QString m_path;
    int m_bitmapId = 0;
    int m_xSettingId = 0;
    int m_ySettingId = 0;
    bool m_positionKept = false;
    bool m_shown = false;
};
