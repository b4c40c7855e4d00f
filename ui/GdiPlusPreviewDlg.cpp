/*
 * Shows one picture in a modeless tool window that remembers where it was left. The dialog owns
 * the image and its canvas child only refers to it, so a new picture needs no more than an
 * assignment and a repaint. Both loaders end in TakeImage, which also sizes the window and centres
 * it when no position was kept. Create has to come before the first load, because it decides
 * whether that centring happens. The position is written when the window hides and once more when
 * it is destroyed.
 */
#include "ui/GdiPlusPreviewDlg.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "ui/ImageListManager.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The canvas: white, the picture stretched smoothly into the fitted rectangle.
class CPreviewCanvas final : public QWidget
{
public:
    CPreviewCanvas(const QImage &image, QWidget *parent)
        : QWidget(parent)
        , m_image(image)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (m_image.isNull())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(CGdiPlusPreviewDlg::FittedRect(m_image.size(), size()), m_image);
    }

private:
    // Refers to the dialog's m_image, so the constructor must not be given a temporary.
    const QImage &m_image;
};

} // namespace

CGdiPlusPreviewDlg::CGdiPlusPreviewDlg(unsigned captionId, QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setProperty("id", IDD);
    setObjectName(u"PreviewDlg"_s);
    setWindowTitle(LoadResString(captionId));
    setModal(false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto *canvas = new CPreviewCanvas(m_image, this);
    canvas->setProperty("id", IDC_CANVAS);
    canvas->setObjectName(u"PreviewCanvas"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas);
}

CGdiPlusPreviewDlg::~CGdiPlusPreviewDlg()
{
    SavePosition();
}

void CGdiPlusPreviewDlg::Create(int xSettingId, int ySettingId)
{
    m_xSettingId = xSettingId;
    m_ySettingId = ySettingId;
    CSettingsStore &settings = GetSettingsStore();
    const QPoint kept(settings.GetNumber(xSettingId), settings.GetNumber(ySettingId));
    // A left edge of 0 means no position was kept yet: the first picture centres the window.
    m_positionKept = kept.x() != 0;
    if (m_positionKept)
        move(kept);
}

void CGdiPlusPreviewDlg::LoadFromResource(int bitmapId)
{
    // A null image is loaded again even under the same number, so the picture can come back after
    // Show(0) let it go.
    if (bitmapId == m_bitmapId && m_path.isEmpty() && !m_image.isNull())
        return;
    TakeImage(LoadBitmapResource(bitmapId).toImage());
    m_bitmapId = bitmapId;
    m_path.clear();
}

void CGdiPlusPreviewDlg::LoadFromFile(const QString &path)
{
    if (path == m_path && !m_image.isNull())
        return;
    QImageReader reader(path);
    // Applies the orientation stored with the picture, so that m_image has the size it is seen at.
    reader.setAutoTransform(true);
    TakeImage(reader.read());
    m_path = path;
    m_bitmapId = 0;
}

void CGdiPlusPreviewDlg::TakeImage(const QImage &image)
{
    m_image = image;
    update();
    findChild<QWidget *>(u"PreviewCanvas"_s)->update();
    if (m_image.isNull())
        return;
    // The window takes the picture's size, within the screen it is on.
    QSize size = m_image.size();
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Each side is limited by itself to nine tenths of the free screen area: with 1920 by 1080
    // free, a picture of 3000 by 1000 gets a window of 1728 by 972. FittedRect then keeps the
    // proportions inside it.
    if (screen)
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
    // Only Create sets m_positionKept, so without a kept position each newly loaded picture
    // centres the window again, even after the user has moved it.
    if (!m_positionKept && screen) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void CGdiPlusPreviewDlg::Show(int mode)
{
    // Mode -1 counts as show only while the window is hidden; in the other cases it falls through
    // to hide.
    const bool show = mode == 1 || (mode == -1 && !isVisible());
    if (show) {
        m_shown = true;
        this->show();
        raise();
        activateWindow();
        return;
    }
    hide();
    if (mode == 0) {
        m_image = QImage();
        m_path.clear();
        m_bitmapId = 0;
    }
}

// Compares the two aspect ratios by cross multiplication, in 64 bits so that large sizes do not
// overflow. An empty image or area gives an empty rectangle and avoids a division by zero.
QRect CGdiPlusPreviewDlg::FittedRect(const QSize &image, const QSize &client)
{
    if (image.isEmpty() || client.isEmpty())
        return {};
    // Relatively taller than the client area: the full height, centred across; else the full width.
    if (qint64(image.height()) * client.width() > qint64(image.width()) * client.height()) {
        // A 100 by 200 picture in a 300 by 300 area becomes 100 * 300 / 200 = 150 wide and starts
        // at x = 75.
        const int width = int(qint64(image.width()) * client.height() / image.height());
        return {(client.width() - width) / 2, 0, width, client.height()};
    }
    const int height = int(qint64(image.height()) * client.width() / image.width());
    return {0, (client.height() - height) / 2, client.width(), height};
}

// Closing the window by its frame also comes through here, without passing through Show.
void CGdiPlusPreviewDlg::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    SavePosition();
}

// A setting number of 0 means that Create has not run, so there is nowhere to write.
void CGdiPlusPreviewDlg::SavePosition() const
{
    // Only a window the user has seen has a position of its own to keep.
    if (m_xSettingId == 0 || !m_shown)
        return;
    const int x = pos().x();
    const int y = pos().y();
    GetSettingsStore().SetValue(m_xSettingId, &x, nullptr);
    GetSettingsStore().SetValue(m_ySettingId, &y, nullptr);
}
