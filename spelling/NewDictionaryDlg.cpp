#include "spelling/NewDictionaryDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "spelling/SpellingControls.h"
#include "spelling/SpellingManager.h"
#include "spelling/StringIds.h"

using namespace Qt::Literals::StringLiterals;

CNewDictionaryDlg::CNewDictionaryDlg(CSpellingManager &manager, QWidget *parent)
    : CHelpDialog(744, parent)
    , m_manager(manager)
{
    setWindowTitle(u"New Dictionary"_s);
    setObjectName(u"SPELLING_NEWLEXDLG"_s);

    m_file = new QLineEdit(this);
    m_file->setProperty("id", IDC_NEWLEX_FILE);
    QLabel *fileLabel = CreateSpellingLabel(u"&File Name:"_s, 1039, m_file, this);
    QPushButton *browse = CreateSpellingButton(u"&Browse..."_s, IDC_NEWLEX_BROWSE, this);
    m_language = new QComboBox(this);
    m_language->setProperty("id", IDC_NEWLEX_LANGUAGE);
    QLabel *languageLabel = CreateSpellingLabel(u"&Language"_s, 1037, m_language, this);

    m_language->addItem(LoadResString(IDS_SPELLING_ANY_LANGUAGE), 0x7878);
    for (const auto &language : manager.GetLanguages()) {
        const QString code = language->GetCode().toLower();
        if (code.size() == 2)
            m_language->addItem(language->GetName(), (code[0].unicode() << 8) | code[1].unicode());
    }

    auto *grid = new QGridLayout;
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_file, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(languageLabel, 1, 0);
    grid->addWidget(m_language, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(CreateHelpOkCancelRow(*this, u"OK"_s));
    resize(420, 130);

    connect(browse, &QPushButton::clicked, this, &CNewDictionaryDlg::OnBrowse);
}

void CNewDictionaryDlg::OnBrowse()
{
    const QString path = QFileDialog::getSaveFileName(this, u"New Dictionary"_s, m_manager.GetUserLexFolder());
    if (!path.isEmpty())
        m_file->setText(QFileInfo(path).fileName());
}

void CNewDictionaryDlg::accept()
{
    // User dictionaries live in the user dictionary folder: only a plain file name is taken.
    QString name = m_file->text().trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"."_s || name == u".."_s) {
        PromptMessage(IDS_SPELLING_BAD_FILE_NAME, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_file->setFocus();
        return;
    }
    if (QFileInfo(name).suffix().isEmpty())
        name += u".tlx"_s;
    if (QFileInfo::exists(QDir(m_manager.GetUserLexFolder()).filePath(name))) {
        PromptMessage(IDS_SPELLING_DICTIONARY_EXISTS, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {name});
        m_file->setFocus();
        return;
    }
    m_fileName = name;
    m_languageId = m_language->currentData().toInt();
    CHelpDialog::accept();
}
