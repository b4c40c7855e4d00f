#include "scenes/SceneRegistry.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

std::vector<SceneRegistrationFunction> &Registrations()
{
    static std::vector<SceneRegistrationFunction> functions;
    return functions;
}

GrabInspection &Inspection()
{
    static GrabInspection inspection;
    return inspection;
}

} // namespace

void CSceneRegistry::Add(const QString &name, SceneRenderer render)
{
    m_scenes.push_back({name, std::move(render)});
}

const CSceneRegistry::SScene *CSceneRegistry::Find(const QString &name) const
{
    const auto found =
        std::find_if(m_scenes.begin(), m_scenes.end(), [&name](const SScene &scene) { return scene.name == name; });
    return found == m_scenes.end() ? nullptr : &*found;
}

const std::vector<SceneRegistrationFunction> &GetSceneRegistrations()
{
    return Registrations();
}

CSceneRegistration::CSceneRegistration(SceneRegistrationFunction function)
{
    Registrations().push_back(function);
}

QImage GrabWidget(QWidget &widget, QSize size, QWidget *focus)
{
    widget.ensurePolished();
    widget.resize(size.isEmpty() ? widget.sizeHint() : size);
    widget.show();
    if (focus) {
        widget.activateWindow();
        QApplication::setActiveWindow(&widget);
        focus->setFocus(Qt::OtherFocusReason);
    }
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    if (Inspection())
        Inspection()(widget);
    return widget.grab().toImage();
}

void SetGrabInspection(GrabInspection inspection)
{
    Inspection() = std::move(inspection);
}

QImage ComposeRow(const std::vector<std::pair<QString, QImage>> &pictures)
{
    constexpr int margin = 12;
    const QFontMetrics metrics(QApplication::font());
    const int captionHeight = metrics.height() + 6;
    int width = margin;
    int height = 0;
    for (const auto &[caption, picture] : pictures) {
        width += std::max(picture.width(), metrics.horizontalAdvance(caption)) + margin;
        height = std::max(height, picture.height());
    }
    QImage row(width, height + captionHeight + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    row.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&row);
    painter.setFont(QApplication::font());
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    int x = margin;
    for (const auto &[caption, picture] : pictures) {
        painter.drawText(QRect(x, margin, 1000, captionHeight), Qt::AlignLeft | Qt::AlignTop, caption);
        painter.drawImage(x, margin + captionHeight, picture);
        x += std::max(picture.width(), metrics.horizontalAdvance(caption)) + margin;
    }
    return row;
}
