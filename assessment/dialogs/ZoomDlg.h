#pragma once

#include "ui/HelpDialog.h"

class QLineEdit;
class QRadioButton;

// "Zoom": asks for the assessment grid's magnification, one of the presets or a custom percent. The
// custom field's arrows stay within what OK accepts.
class CZoomDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 336;
    static constexpr int IDC_ZOOM_200 = 1153;
    static constexpr int IDC_ZOOM_100 = 1154;
    static constexpr int IDC_ZOOM_150 = 1155;
    static constexpr int IDC_ZOOM_75 = 1156;
    static constexpr int IDC_ZOOM_125 = 1157;
    static constexpr int IDC_CUSTOM = 1158;
    static constexpr int IDC_CUSTOM_PERCENT = 1030;
    static constexpr int IDC_CUSTOM_SPIN = 1506;

    // customZoom is the remembered custom percent, 0 for none.
    CZoomDlg(QWidget *parent, int currentZoom, int customZoom);

    int GetZoomPercent() const { return m_zoom; }
    // Whether the result is the custom percent (the caller remembers it).
    bool IsCustomChosen() const { return m_customChosen; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnCustomEdited();
    void StepCustom(int delta);

    QRadioButton *m_presets[5];
    QRadioButton *m_custom;
    QLineEdit *m_customEdit;
    int m_zoom;
    int m_customPercent;
    bool m_customChosen = false;
};
