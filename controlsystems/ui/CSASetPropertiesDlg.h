#pragma once

#include "ui/HelpDialog.h"

class QLineEdit;
class QPushButton;

// "Set Properties": the name of a control-system group. OK is offered only while a name is entered.
class CCSASetPropertiesDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25843;
    static constexpr int IDC_NAME = 1902;
    static constexpr int MAX_NAME = 128;

    explicit CCSASetPropertiesDlg(const QString &name, QWidget *parent = nullptr);

    QString GetName() const;

private:
    QLineEdit *m_name;
    QPushButton *m_ok;
};
