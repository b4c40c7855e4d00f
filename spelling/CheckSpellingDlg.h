#pragma once

#include <QString>

#include <vector>

#include "ui/HelpDialog.h"

class CSpellingManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// Control numbers of the check dialog.
enum : int
{
    IDC_SPELL_IGNORE = 1001,
    IDC_SPELL_IGNORE_ALL = 1002,
    IDC_SPELL_CHANGE = 1003,
    IDC_SPELL_CHANGE_ALL = 1004,
    IDC_SPELL_ADD = 1005,
    IDC_SPELL_SUGGEST = 1006,
    IDC_SPELL_UNDO = 1007,
    IDC_SPELL_SUGGESTIONS = 1009,
    IDC_SPELL_PROBLEM_LABEL = 1011,
    IDC_SPELL_PROBLEM = 1012,
    IDC_SPELL_ADD_TO = 1013,
    IDC_SPELL_DICTIONARIES = 1014,
    IDC_SPELL_OPTIONS = 1031,
    IDC_SPELL_SUGGESTIONS_LABEL = 1033,
    IDC_SPELL_ADD_TO_LABEL = 1034,
    IDC_SPELL_CONTEXT = 1050,
    IDC_SPELL_HELP = 1055,
};

// The check dialog: walks the text word by word from the first problem, showing each word in its
// context with suggestions. The text is changed in the dialog's own copy; the caller takes it only
// when the check ran to its end, so Cancel leaves the caller's text as it was.
class CCheckSpellingDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    CCheckSpellingDlg(CSpellingManager &manager, const QString &text, QWidget *parent = nullptr);

    // Finds the first word to review; false when there is none or the check failed (GetError).
    bool Start();
    const QString &GetText() const { return m_text; }
    short GetError() const { return m_error; }

private:
    struct SUndo
    {
        QString text;
        int cursor = 0;
        QString ignoredWord;
        QString addedWord;
        int addedTo = -1;
    };

    QPushButton *AddButton(const QString &text, int id);
    void FillDictionaries();
    // Looks for the next word to review from m_cursor; accepts the dialog at the end of the text.
    void FindNext();
    void ShowProblem(short result, const QString &other);
    // The word Change puts in: what was typed, else the highlighted suggestion.
    QString GetReplacement() const;
    // Tells, beside the replacement field, that the replacement holds characters the file cannot store;
    // false when it holds none.
    bool RefusedReplacement(const QString &replacement);
    void PushUndo();
    void OnIgnore();
    void OnIgnoreAll();
    void OnAdd();
    void OnChange();
    void OnChangeAll();
    void OnSuggest();
    void OnUndo();
    void OnOptions();
    void OnDictionaries();

    CSpellingManager &m_manager;
    QString m_text;
    int m_cursor = 0;
    QString m_problem;
    short m_error = 0;
    std::vector<SUndo> m_undo;

    QLabel *m_problemLabel;
    QLineEdit *m_problemEdit;
    QListWidget *m_suggestions;
    QComboBox *m_addTo;
    QTextEdit *m_context;
    QPushButton *m_undoButton = nullptr;
};
