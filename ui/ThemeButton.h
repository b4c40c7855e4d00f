#pragma once

#include "ui/ImageButton.h"

// An image button whose face is drawn with the theme (as a push button, or as a toolbar button with
// the toolbar look) when themes are in use, and the classic way otherwise.
class CThemeButton : public CImageButton
{
    Q_OBJECT

public:
    explicit CThemeButton(QWidget *parent = nullptr);

    int SetToolbarStyle(bool toolbarLook, bool repaint = true);
    bool IsToolbarStyle() const { return m_toolbarLook; }
    // The theme state the face is drawn in: 4 disabled, 3 pressed, 2 hot, 5 default, 1 normal.
    int GetThemeState() const;

protected:
    void OnDrawBackground(QPainter &painter, QRect &rect) override;
    void OnDrawBorder(QPainter &painter, const QRect &rect) override;

private:
    bool m_toolbarLook = false;
};
