#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The picture area of the photo dialogs: white, with the picture drawn smoothly into the rectangle
// FitPhotoRect gives, or a centred plain text in its place when there is no picture. While it is
// clickable it shows a pointing hand and reports a left click.
class CPhotoCanvas final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int IDC_CANVAS = 5150;

    explicit CPhotoCanvas(QWidget *parent);

    // A null picture shows the text instead.
    void SetPicture(const QImage &picture, const QString &text);
    void SetClickable(bool clickable);

    const QImage &GetPicture() const { return m_picture; }
    const QString &GetText() const { return m_text; }
    bool IsClickable() const { return m_clickable; }
    // Where the picture is drawn now; empty without a picture.
    QRect GetPictureRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QString m_text;
    bool m_clickable = false;
};
