/*
 * Loads a button's set of pictures from resources and paints the one that fits the button's
 * present state. LoadPictures has to succeed first: m_loaded gates both painting and the size
 * hint.
 */
#include "autorun/DIBmpBtn.h"

#include <QPainter>

#include "base/Exceptions.h"
#include "core/util/ResourceMemFile.h"

namespace {

// The pictures a button loads, in order.
constexpr ButtonPicture kLoadOrder[] = {
    ButtonPicture::Up, ButtonPicture::Down, ButtonPicture::Focused, ButtonPicture::Disabled, ButtonPicture::Checked};

// Turns a resource exception into false, so a missing picture and an unreadable one look alike to
// the caller.
bool LoadPicture(CDib &dib, const QString &name)
{
    try {
        CResourceMemFile file(name);
        return dib.Load(file);
    } catch (const CResourceException &) {
        return false;
    }
}

} // namespace

CDIBmpBtn::CDIBmpBtn(int id, const QString &windowText, QWidget *parent)
    : QAbstractButton(parent)
{
    setProperty("id", id);
    setObjectName(windowText);
    setText(windowText);
    // The pictures cover the whole button: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CDIBmpBtn::LoadPictures(bool sizeToPicture)
{
    // Cleared first, so a reload that fails halfway leaves the button blank instead of mixing old
    // and new pictures.
    m_loaded = false;
    for (const ButtonPicture picture : kLoadOrder) {
        // Checked comes last in the order, so leaving the loop skips nothing else. A toggle must
        // be made checkable before this call.
        if (picture == ButtonPicture::Checked && !isCheckable())
            break;
        // The window text "ViewDoc3" gives "ViewDoc3U" for the up picture.
        if (!LoadPicture(m_pictures[size_t(picture)], text() + ButtonPictureLetter(picture)))
            return false;
    }
    m_loaded = true;
    const CDib &up = m_pictures[size_t(ButtonPicture::Up)];
    if (sizeToPicture)
        resize(up.GetWidth(), up.GetHeight());
    updateGeometry();
    update();
    return true;
}

ButtonPicture CDIBmpBtn::GetShownPicture() const
{
    return ChooseButtonPicture({isDown(), isChecked(), !isEnabled(), hasFocus()});
}

QSize CDIBmpBtn::sizeHint() const
{
    const CDib &up = m_pictures[size_t(ButtonPicture::Up)];
    return m_loaded ? QSize(up.GetWidth(), up.GetHeight()) : size();
}

void CDIBmpBtn::paintEvent(QPaintEvent *)
{
    if (!m_loaded)
        return;
    QPainter painter(this);
    const QRect whole = rect();
    m_pictures[size_t(GetShownPicture())].Draw(painter, &whole, true, 0, 0);
}
