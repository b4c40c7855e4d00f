#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Moves values between a dialog's members and its controls, both ways: UpdateData(false) fills the
// controls, UpdateData(true) reads and checks them. A failed check shows its message, puts the focus on
// the offending control and ends the exchange; the dialog stays open.
class CDataExchange
{
public:
    CDataExchange(QWidget *dialog, bool saveAndValidate);

    bool IsSaving() const { return m_saveAndValidate; }
    bool HasFailed() const { return m_failed; }
    QWidget *GetDialog() const { return m_dialog; }
    // The control with id, remembered as the one a following check refers to; null when missing.
    QWidget *PrepareCtrl(int id);
    // Shows message stringId (with args), focuses the last prepared control and ends the exchange.
    void Fail(unsigned stringId, const QStringList &args = {});

private:
    QWidget *m_dialog;
    QWidget *m_lastControl = nullptr;
    bool m_saveAndValidate;
    bool m_failed = false;
};

// Line edits, plain-text edits and labels.
void DDX_Text(CDataExchange &dx, int id, QString &value);
// An integer in a line edit; text that is no integer fails with "Please enter an integer.".
void DDX_Text(CDataExchange &dx, int id, int &value);
void DDV_MinMaxInt(CDataExchange &dx, int value, int minimum, int maximum);
void DDV_MaxChars(CDataExchange &dx, const QString &value, int maximum);
// A check box: 0 unchecked, 1 checked, 2 partly checked.
void DDX_Check(CDataExchange &dx, int id, int &value);
// A group of radio buttons with consecutive ids from id: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange &dx, int id, int &value);
// A combo box's selected index (-1 for none) or its text.
void DDX_CBIndex(CDataExchange &dx, int id, int &value);
void DDX_CBString(CDataExchange &dx, int id, QString &value);
