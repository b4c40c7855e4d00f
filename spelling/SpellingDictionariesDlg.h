#pragma once

#include "ui/HelpDialog.h"

class CSpellingManager;
class CUserDictionary;
class QComboBox;
class QLabel;
class QLineEdit;

enum : int
{
    IDC_LEX_WORDS = 1001,
    IDC_LEX_FILES = 1002,
    IDC_LEX_ADD_DICTIONARY = 1003,
    IDC_LEX_REMOVE_DICTIONARY = 1004,
    IDC_LEX_ADD_WORD = 1014,
    IDC_LEX_DELETE_WORD = 1015,
    IDC_LEX_NEW_DICTIONARY = 1016,
    IDC_LEX_IMPORT = 1024,
    IDC_LEX_EXPORT = 1025,
    IDC_LEX_LANGUAGE = 1029,
    IDC_LEX_OTHER_WORD = 1057,
    IDC_LEX_ACTION = 1058,
};

// The user dictionaries: their words with what each does (accepted, or changed into another word),
// import and export of words, and which dictionary files the engine uses.
class CSpellingDictionariesDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    CSpellingDictionariesDlg(CSpellingManager &manager, QWidget *parent = nullptr);

private:
    CUserDictionary *CurrentDictionary() const;
    void FillFiles(const QString &select = {});
    void FillWords();
    void OnWordChosen();
    void OnActionChanged();
    void OnAddWord();
    void OnDeleteWord();
    void OnImport();
    void OnExport();
    void OnAddDictionary();
    void OnNewDictionary();
    void OnRemoveDictionary();
    bool SaveDictionary(CUserDictionary &dictionary);
    void SetUserFiles(const QStringList &files);

    CSpellingManager &m_manager;
    QComboBox *m_words;
    QComboBox *m_action;
    QLineEdit *m_other;
    QComboBox *m_files;
    QLabel *m_language;
};
