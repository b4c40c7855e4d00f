#pragma once

#include <QString>

#include "analysisinfo/InfoTabPage.h"

class QGridLayout;
class QLineEdit;
class QRadioButton;

// The General tab (143) and the wizard's General Information page (147): the analysis's name, its
// description and its application. In the sheet the application is shown and cannot be changed, and
// OK is enabled only while the name is not empty. Its Help button drops the videos on starting an
// analysis.
class CInfoTabGeneral : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_SHEET = 143;
    static constexpr unsigned IDD_WIZARD = 147;
    static constexpr int IDC_NAME = 1065;
    static constexpr int IDC_DESCRIPTION = 1054;
    static constexpr int IDC_PRODUCT = 1052;
    static constexpr int IDC_PROCESS = 1053;
    static constexpr int IDC_GUIDE_ME = 1055;
    // The wizard's pictures beside Process and Product.
    static constexpr int IDC_PROCESS_PICTURE = 1833;
    static constexpr int IDC_PRODUCT_PICTURE = 1834;

    explicit CInfoTabGeneral(unsigned templateId, QWidget *parent = nullptr);

    QString m_name;
    QString m_description;
    int m_application = 2; // 1 and 2 product, 3 process, 0 Guide Me

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    bool IsWizardPage() const { return GetTemplateId() == IDD_WIZARD; }
    // The picture right of the choice in row of the radios' grid.
    static void AddPicture(QWidget *box, QGridLayout *radios, int row, int pictureId, const QString &picture);
    void OnNameEdited();

    QLineEdit *m_nameEdit;
    QLineEdit *m_descriptionEdit;
    QRadioButton *m_product;
    QRadioButton *m_process;
    QRadioButton *m_guideMe;
};
