#pragma once

#include <QAbstractButton>

#include <array>

#include "autorun/ButtonPicture.h"
#include "ui/Dib.h"

// A button drawn entirely from pictures: the FILE resources named by its window text and one letter
// (U up, D down, F focused, X disabled, and C checked for a toggle button). Until its pictures are
// loaded it keeps its size and draws nothing.
class CDIBmpBtn : public QAbstractButton
{
    Q_OBJECT

public:
    // The control of that number, whose window text names its pictures.
    CDIBmpBtn(int id, const QString &windowText, QWidget *parent);

    // Loads the pictures in the order U, D, F, X (and C for a toggle button); false at the first that
    // is missing or cannot be read. With sizeToPicture the button takes the up picture's size, where
    // it stands.
    bool LoadPictures(bool sizeToPicture);
    bool HasPictures() const { return m_loaded; }

    // The picture the button shows in its present state.
    ButtonPicture GetShownPicture() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<CDib, 5> m_pictures; // by ButtonPicture
    bool m_loaded = false;
};
