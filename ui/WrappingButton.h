#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QString>

#include <type_traits>

class QPaintEvent;

// A check box or radio button whose text wraps to the width the layout gives it, so that a long
// choice makes its dialog taller instead of wider. Its text, mnemonic and "id" stay the button's own.
template <typename Button>
class TWrappingButton final : public Button
{
    static_assert(std::is_same_v<Button, QCheckBox> || std::is_same_v<Button, QRadioButton>);

public:
    explicit TWrappingButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

using CWrappingCheckBox = TWrappingButton<QCheckBox>;
using CWrappingRadioButton = TWrappingButton<QRadioButton>;
