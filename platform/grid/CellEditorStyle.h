#pragma once

#include <QProxyStyle>

// The style of a list laid over one cell of a grid or a list control. A cell is lower than a list
// standing on its own, and the style's frame room above and below the text would cut its
// descenders: the text takes the cell's whole height. Everything else is the application's style.
class CCellEditorStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    QRect subControlRect(ComplexControl control,
        const QStyleOptionComplex *option,
        SubControl subControl,
        const QWidget *widget) const override;
};

// The one such style of the process, for every cell editor.
CCellEditorStyle &GetCellEditorStyle();
