#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "New Dynamic Checklist Name": the name of a custom copy of the active checklist, and whether the copy
// becomes the active checklist. The name is a file name of the library: characters a file name cannot
// hold are refused as they are typed, and a name already in the library is refused on OK.
class CNewChecklistNameDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 644;
    static constexpr int IDC_NAME = 1030;
    static constexpr int IDC_MAKE_ACTIVE = 1352;
    static constexpr int MAX_NAME_LENGTH = 64;

    explicit CNewChecklistNameDlg(const QString &proposedName, QWidget *parent = nullptr);

    const QString &GetName() const { return m_name; }
    bool GetMakeActive() const { return m_makeActive; }

    void accept() override;

private:
    QLineEdit *m_edit;
    QCheckBox *m_makeActiveBox;
    QPushButton *m_ok;
    QString m_name;
    bool m_makeActive = true;
};
