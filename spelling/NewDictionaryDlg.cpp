#include "spelling/NewDictionaryDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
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
    auto *fileLabel = new QLabel(u"&File Name:"_s, this);
    fileLabel->setProperty("id", 1039);
    fileLabel->setBuddy(m_file);
    auto *browse = new QPushButton(u"&Browse..."_s, this);
    browse->setProperty("id", IDC_NEWLEX_BROWSE);
    browse->setAutoDefault(false);
    m_language = new QComboBox(this);
    m_language->setProperty("id", IDC_NEWLEX_LANGUAGE);
    auto *languageLabel = new QLabel(u"&Language"_s, this);
    languageLabel->setProperty("id", 1037);
    languageLabel->setBuddy(m_language);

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

    auto *buttons = new QHBoxLayout;
    auto *help = new QPushButton(u"&Help"_s, this);
    help->setProperty("id", 1055);
    help->setAutoDefault(false);
    auto *ok = new QPushButton(u"OK"_s, this);
    ok->setProperty("id", 1);
    ok->setDefault(true);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setProperty("id", 2);
    cancel->setAutoDefault(false);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(420, 130);

    connect(browse, &QPushButton::clicked, this, &CNewDictionaryDlg::OnBrowse);
    connect(help, &QPushButton::clicked, this, [this] { GetHelpSupport().OnHelpButton(this); });
    connect(ok, &QPushButton::clicked, this, &CNewDictionaryDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNewDictionaryDlg::reject);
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
