#pragma once

#include <QImage>
#include <QToolBar>

// A toolbar that, in flat mode, draws its buttons its own way: flat buttons that rise under the mouse,
// a light face for checked buttons until hovered, sunken when pressed, embossed images for disabled
// buttons, a double gripper and thin sunken separators (only those up to 8 pixels wide: wider gaps
// hold embedded controls). Texts, when shown, go under the images. Without flat mode it is the
// toolkit's own toolbar.
class CToolBarEx : public QToolBar
{
public:
    explicit CToolBarEx(const QString &title, QWidget *parent = nullptr);

    void SetFlatMode(bool flat);
    bool IsFlatMode() const { return m_flatMode; }

protected:
    void actionEvent(QActionEvent *event) override;

private:
    // The buttons and separators draw themselves: they take the toolbar's style.
    void ApplyStyleToItems();

    bool m_flatMode = false;
};

// The classic embossed look of a disabled image: its dark shape in highlight one pixel down and right,
// then in shadow in place; everything else transparent.
QImage EmbossedImage(const QImage &image, const QColor &highlight, const QColor &shadow);
