#pragma once

#include "ui/HelpDialog.h"

class CSpellingManager;
class QComboBox;
class QLineEdit;

enum : int
{
    IDC_NEWLEX_FILE = 1027,
    IDC_NEWLEX_BROWSE = 1028,
    IDC_NEWLEX_LANGUAGE = 1023,
};

// Asks for the file name and language of a new user dictionary in the user dictionary folder.
class CNewDictionaryDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    CNewDictionaryDlg(CSpellingManager &manager, QWidget *parent = nullptr);

    // The plain file name chosen, and the language as two letters in one number (0x7878 for any).
    const QString &GetFileName() const { return m_fileName; }
    int GetLanguageId() const { return m_languageId; }

    void accept() override;

private:
    void OnBrowse();

    CSpellingManager &m_manager;
    QLineEdit *m_file;
    QComboBox *m_language;
    QString m_fileName;
    int m_languageId = 0x7878;
};
