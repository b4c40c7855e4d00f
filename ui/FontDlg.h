#pragma once

#include <QDialog>

#include "ui/core/LogFontText.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

// The font dialog: family, style, size in points (within limits), strike-out, underline, colour and
// a sample.
class CFontDlg : public QDialog
{
    Q_OBJECT

public:
    // Control numbers, as the font dialog of the original design numbered them.
    static constexpr int IDC_FAMILY = 1136;
    static constexpr int IDC_STYLE = 1137;
    static constexpr int IDC_SIZE = 1138;
    static constexpr int IDC_COLOR = 1139;
    static constexpr int IDC_STRIKEOUT = 1040;
    static constexpr int IDC_UNDERLINE = 1041;
    static constexpr int IDC_SAMPLE = 1092;

    // minPoints and maxPoints -1: no limit on that side.
    CFontDlg(const LOGFONT &font, COLORREF color, int minPoints, int maxPoints, QWidget *parent = nullptr);

    // The chosen font; fields the dialog does not show are kept from the font it started with.
    LOGFONT GetLogFont() const;
    COLORREF GetColor() const;

private:
    void UpdateSample();

    LOGFONT m_start;
    QFontComboBox *m_family;
    QComboBox *m_style;
    QSpinBox *m_size;
    QCheckBox *m_strikeOut;
    QCheckBox *m_underline;
    QComboBox *m_color;
    QLabel *m_sample;
};

// Points and LOGFONT heights at the screen's vertical resolution.
int LogFontHeightToPoints(qint32 height);
qint32 PointsToLogFontHeight(int points);
