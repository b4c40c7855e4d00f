#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Edit Task": the texts of a hand-made task of the alternative method. The sub-process is offered
// only in a process analysis; OK only while a task is entered.
class CAMEditTaskDlg final : public QDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25875;
    static constexpr int IDC_TASK = 2046;
    static constexpr int IDC_USER = 2047;
    static constexpr int IDC_SUB_PROCESS = 2048;
    static constexpr int IDC_SUB_PROCESS_LABEL = 1520;

    CAMEditTaskDlg(const QString &task,
        const QString &user,
        const QString &subProcess,
        bool processAnalysis,
        QWidget *parent = nullptr);

    QString GetTask() const;
    QString GetUser() const;
    QString GetSubProcess() const;

private:
    QLineEdit *m_task;
    QLineEdit *m_user;
    QLineEdit *m_subProcess;
    QPushButton *m_ok;
};
