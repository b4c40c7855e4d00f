#pragma once

#include <QString>

#include "ui/HelpDialog.h"

class QLineEdit;

// "File Name": the name under which a document made from a form is attached, proposed by the caller.
class CFileNameDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 241;
    static constexpr int IDC_NAME = 1030;
    static constexpr int MAX_NAME_LENGTH = 255;

    explicit CFileNameDlg(const QString &proposed, QWidget *parent = nullptr);

    QString m_name;

protected:
    void DoDataExchange(CDataExchange &dx) override;
};
