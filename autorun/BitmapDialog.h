#pragma once

#include <QDialog>
#include <QPoint>

#include <optional>

#include "ui/Dib.h"

// A borderless dialog painted with one picture (a FILE resource) over its whole area; a press on the
// picture drags the window, as a caption would.
class CBitmapDialog : public QDialog
{
    Q_OBJECT

public:
    // Throws CResourceException when the picture resource is missing.
    CBitmapDialog(int templateId, const QString &pictureName, QWidget *parent = nullptr);

    int GetTemplateId() const { return m_templateId; }
    const CDib &GetPicture() const { return m_picture; }
    // Gives the window the picture's size, where it stands.
    void SizeToPicture();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_templateId;
    CDib m_picture;
    // Where the press that drags the window fell, in the window, while the window moves itself.
    std::optional<QPoint> m_dragOffset;
};
