#pragma once

#include <QWidget>

class CLogFont;

// The word "Sample" in a font holder's font and text colour, centred on white in a thin black frame.
class CFontSample final : public QWidget
{
public:
    explicit CFontSample(QWidget *parent = nullptr);

    // The holder shown (not owned); null shows an empty frame.
    void SetFont(const CLogFont *holder);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CLogFont *m_holder = nullptr;
};
