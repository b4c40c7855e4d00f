#pragma once

#include <QDialog>

class CGridCore;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Find (and, in replace mode, replace) over the visible cells of a grid: the text to find, the case,
// whole cells and the direction. The dialog stays open for the next find; a text that is not found
// is said in the dialog. It starts from the grid's remembered search.
class CGridFindDlg final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_FIND_WHAT = 1152;
    static constexpr int IDC_REPLACE_WITH = 1153;
    static constexpr int IDC_MATCH_CASE = 1041;
    static constexpr int IDC_WHOLE_CELL = 1040;
    static constexpr int IDC_UP = 1056;
    static constexpr int IDC_DOWN = 1057;
    static constexpr int IDC_FIND_NEXT = 1;
    static constexpr int IDC_REPLACE = 1024;
    static constexpr int IDC_REPLACE_ALL = 1025;
    static constexpr int IDC_MESSAGE = 1160;

    CGridFindDlg(CGridCore &grid, bool replace, QWidget *parent = nullptr);

private:
    void FindNext();
    void ReplaceOne();
    void ReplaceAll();
    void UpdateButtons();
    void ShowNotFound();

    CGridCore &m_grid;
    bool m_replace;
    QLineEdit *m_findWhat;
    QLineEdit *m_replaceWith = nullptr;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeCell;
    QRadioButton *m_up;
    QPushButton *m_findNext;
    QPushButton *m_replaceOne = nullptr;
    QPushButton *m_replaceAll = nullptr;
    QLabel *m_message;
};
