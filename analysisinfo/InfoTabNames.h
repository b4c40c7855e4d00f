#pragma once

#include <QString>
#include <QStringList>

#include "analysisinfo/InfoTabPage.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// The Names tab (148) and the wizard's Analyst Name(s) page (151): the analysts as an ordered list,
// edited through one name edit. Enter in the edit adds the typed name; it never ends the sheet.
class CInfoTabNames : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_SHEET = 148;
    static constexpr unsigned IDD_WIZARD = 151;
    static constexpr int IDC_LIST = 1056;
    static constexpr int IDC_ADD = 1057;
    static constexpr int IDC_NAME = 1058;
    static constexpr int IDC_DELETE = 1059;
    static constexpr int IDC_CHANGE = 1062;

    explicit CInfoTabNames(unsigned templateId, QWidget *parent = nullptr);

    QStringList m_analysts;

    bool OnEnterKey(bool ctrl) override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    QStringList Rows() const;
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnRowChanged();
    void UpdateButtons();

    QListWidget *m_list;
    QLineEdit *m_nameEdit;
    QPushButton *m_add;
    QPushButton *m_change;
    QPushButton *m_delete;
};
