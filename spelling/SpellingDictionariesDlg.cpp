/*
 * Lets the user edit the words of the user dictionaries and choose which dictionary files the
 * engine uses. The file box lists the engine's dictionaries in the engine's order, and its current
 * row decides which dictionary the word handlers work on. A word edit changes the dictionary
 * object, is saved to disk at once and is then shown by refilling the word box. A change of files
 * rewrites the engine's comma-separated list and rebuilds both boxes. Nothing waits for the dialog
 * to close, so Close has nothing to undo.
 */
#include "spelling/SpellingDictionariesDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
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
#include "platform/spelling/UserDictionary.h"
#include "spelling/NewDictionaryDlg.h"
#include "spelling/SpellingControls.h"
#include "spelling/SpellingManager.h"
#include "spelling/StringIds.h"
#include "ui/TypingLimit.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns the engine's comma-separated list into clean names. Blank parts are dropped even when they
// hold spaces: "a.tlx, ,b.tlx" gives "a.tlx" and "b.tlx".
QStringList SplitFiles(const QString &list)
{
    QStringList files;
    for (const QString &file : list.split(u',', Qt::SkipEmptyParts)) {
        if (!file.trimmed().isEmpty())
            files.append(file.trimmed());
    }
    return files;
}

} // namespace

CSpellingDictionariesDlg::CSpellingDictionariesDlg(CSpellingManager &manager, QWidget *parent)
    : CHelpDialog(744, parent)
    , m_manager(manager)
{
    setWindowTitle(u"Spelling Dictionaries"_s);
    setObjectName(u"SPELLING_EDITLEXDLG"_s);

    m_words = new QComboBox(this);
    m_words->setProperty("id", IDC_LEX_WORDS);
    m_words->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list, which is
    // meant to show just the words the dictionary holds.
    m_words->setInsertPolicy(QComboBox::NoInsert);
    m_action = new QComboBox(this);
    m_action->setProperty("id", IDC_LEX_ACTION);
    // The order of these two items is relied on by index: 0 accepts the word and 1 changes it.
    // OnWordChosen, OnActionChanged and OnAddWord must be altered together with it.
    m_action->addItem(LoadResString(IDS_SPELLING_ACTION_ACCEPT));
    m_action->addItem(LoadResString(IDS_SPELLING_ACTION_CHANGE));
    m_other = new QLineEdit(this);
    m_other->setProperty("id", IDC_LEX_OTHER_WORD);
    // An auto change puts the other word into texts that are saved in the code page.
    KeepToCodePage(m_other);
    m_files = new QComboBox(this);
    m_files->setProperty("id", IDC_LEX_FILES);
    m_language = new QLabel(this);
    m_language->setProperty("id", IDC_LEX_LANGUAGE);

    auto *words = new QGridLayout;
    words->addWidget(CreateSpellingLabel(u"&Words:"_s, 1035, m_words, this), 0, 0);
    words->addWidget(m_words, 0, 1);
    words->addWidget(CreateSpellingLabel(u"A&ction:"_s, 0, m_action, this), 1, 0);
    words->addWidget(m_action, 1, 1);
    words->addWidget(CreateSpellingLabel(u"O&ther word:"_s, 0, m_other, this), 2, 0);
    words->addWidget(m_other, 2, 1);
    words->setColumnStretch(1, 1);
    auto *wordButtons = new QVBoxLayout;
    QPushButton *addWord = CreateSpellingButton(u"&Add Word"_s, IDC_LEX_ADD_WORD, this);
    // Enter adds the typed word, since the helper has switched off auto-default for the buttons.
    addWord->setDefault(true);
    wordButtons->addWidget(addWord);
    wordButtons->addWidget(CreateSpellingButton(u"&Delete Word"_s, IDC_LEX_DELETE_WORD, this));
    wordButtons->addWidget(CreateSpellingButton(u"I&mport..."_s, IDC_LEX_IMPORT, this));
    wordButtons->addWidget(CreateSpellingButton(u"&Export..."_s, IDC_LEX_EXPORT, this));
    words->addLayout(wordButtons, 0, 2, 4, 1);

    auto *files = new QGridLayout;
    files->addWidget(CreateSpellingLabel(u"Dictionary F&iles:"_s, 1036, m_files, this), 0, 0);
    files->addWidget(m_files, 0, 1);
    auto *languageLabel = new QLabel(u"Language:"_s, this);
    languageLabel->setProperty("id", 1037);
    files->addWidget(languageLabel, 1, 0);
    files->addWidget(m_language, 1, 1);
    files->setColumnStretch(1, 1);
    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(CreateSpellingButton(u"Add Dictionar&y"_s, IDC_LEX_ADD_DICTIONARY, this));
    fileButtons->addWidget(CreateSpellingButton(u"&New Dictionary..."_s, IDC_LEX_NEW_DICTIONARY, this));
    fileButtons->addWidget(CreateSpellingButton(u"&Remove Dictionary"_s, IDC_LEX_REMOVE_DICTIONARY, this));
    files->addLayout(fileButtons, 0, 2, 3, 1);

    auto *bottom = new QHBoxLayout;
    QPushButton *help = CreateSpellingButton(u"&Help"_s, 1055, this);
    QPushButton *close = CreateSpellingButton(u"Cl&ose"_s, 2, this);
    bottom->addWidget(help);
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(words);
    layout->addSpacing(10);
    layout->addLayout(files);
    layout->addStretch(1);
    layout->addLayout(bottom);
    resize(480, 300);

    // textActivated fires for a choice by the user and not for changes made in code, so refilling
    // the box in FillWords leaves the action and the other word alone.
    connect(m_words, &QComboBox::textActivated, this, &CSpellingDictionariesDlg::OnWordChosen);
    connect(m_action, &QComboBox::currentIndexChanged, this, &CSpellingDictionariesDlg::OnActionChanged);
    connect(m_files, &QComboBox::currentIndexChanged, this, &CSpellingDictionariesDlg::FillWords);
    connect(addWord, &QPushButton::clicked, this, &CSpellingDictionariesDlg::OnAddWord);
    // Finds a button by the control number stored in its "id" property, so no pointer to it has to
    // be kept. The buttons must already exist as children of the dialog, which is why the
    // connections follow the layout. A number without a button connects nothing and gives no
    // error.
    const auto connectId = [this](int id, void (CSpellingDictionariesDlg::*handler)()) {
        for (QPushButton *button : findChildren<QPushButton *>()) {
            if (button->property("id").toInt() == id)
                connect(button, &QPushButton::clicked, this, handler);
        }
    };
    connectId(IDC_LEX_DELETE_WORD, &CSpellingDictionariesDlg::OnDeleteWord);
    connectId(IDC_LEX_IMPORT, &CSpellingDictionariesDlg::OnImport);
    connectId(IDC_LEX_EXPORT, &CSpellingDictionariesDlg::OnExport);
    connectId(IDC_LEX_ADD_DICTIONARY, &CSpellingDictionariesDlg::OnAddDictionary);
    connectId(IDC_LEX_NEW_DICTIONARY, &CSpellingDictionariesDlg::OnNewDictionary);
    connectId(IDC_LEX_REMOVE_DICTIONARY, &CSpellingDictionariesDlg::OnRemoveDictionary);
    connect(help, &QPushButton::clicked, this, [this] { GetHelpSupport().OnHelpButton(this); });
    connect(close, &QPushButton::clicked, this, &CSpellingDictionariesDlg::reject);

    // The action items were added before their signal was connected, so the enabled state of the
    // other word has to be set once by hand.
    FillFiles();
    OnActionChanged();
}

// Maps the current row of the file box to the engine's dictionary at the same position. With no
// row selected the index is -1 and the result is null, which the callers must test. The pointer
// belongs to the engine and is looked up anew on each call instead of being kept across changes of
// the file list.
CUserDictionary *CSpellingDictionariesDlg::CurrentDictionary() const
{
    const std::vector<CUserDictionary *> dictionaries = m_manager.GetEngine().GetUserDictionaries();
    const int index = m_files->currentIndex();
    return index >= 0 && index < int(dictionaries.size()) ? dictionaries[size_t(index)] : nullptr;
}

void CSpellingDictionariesDlg::FillFiles(const QString &select)
{
    // clear, addItem and setCurrentIndex would each be able to trigger FillWords while the box is
    // half built. The signals stay blocked, and FillWords is called once at the end.
    const QSignalBlocker blocker(m_files);
    m_files->clear();
    for (const CUserDictionary *dictionary : m_manager.GetEngine().GetUserDictionaries())
        m_files->addItem(QFileInfo(dictionary->GetPath()).fileName());
    // A name that is not in the box falls back to the first row. In an empty box row 0 does not
    // exist, so the index stays -1 and there is no current dictionary.
    const int selected = select.isEmpty() ? 0 : m_files->findText(select);
    m_files->setCurrentIndex(selected < 0 ? 0 : selected);
    FillWords();
}

// Rebuilds the word list and the language label from the current dictionary, but keeps what is in
// the edit field. A handler that wants the field empty has to clear it before calling this.
void CSpellingDictionariesDlg::FillWords()
{
    // Clearing the box and adding the first item both overwrite the edit field, so its text is
    // saved here and put back last.
    const QString typed = m_words->currentText();
    m_words->clear();
    const CUserDictionary *dictionary = CurrentDictionary();
    QString language = LoadResString(IDS_SPELLING_ANY_LANGUAGE);
    if (dictionary) {
        for (const auto &entry : dictionary->GetEntries())
            m_words->addItem(entry.first);
        // The code is matched without regard to case. If no known language has it, the label keeps
        // the text for any language.
        for (const auto &known : m_manager.GetLanguages()) {
            if (known->GetCode().compare(dictionary->GetLanguage(), Qt::CaseInsensitive) == 0)
                language = known->GetName();
        }
    }
    // Without a dictionary the label is blank rather than naming any language.
    m_language->setText(dictionary ? language : QString());
    m_words->setEditText(typed);
}

void CSpellingDictionariesDlg::OnWordChosen()
{
    const CUserDictionary *dictionary = CurrentDictionary();
    const CUserDictionary::SEntry *entry = dictionary ? dictionary->Find(m_words->currentText()) : nullptr;
    if (!entry)
        return;
    // When this changes the index, OnActionChanged runs and enables or disables the other word to
    // match.
    m_action->setCurrentIndex(entry->action == CUserDictionary::Action::AutoChange ? 1 : 0);
    m_other->setText(entry->other);
}

void CSpellingDictionariesDlg::OnActionChanged()
{
    m_other->setEnabled(m_action->currentIndex() == 1);
}

// Writes the dictionary to disk, and on failure reports the path and reason and then reads the
// file again to drop the edit. The handlers that edit the current dictionary refill the word list
// whether or not this worked, so after a failure the list shows the reloaded words.
bool CSpellingDictionariesDlg::SaveDictionary(CUserDictionary &dictionary)
{
    QString error;
    if (dictionary.Save(&error))
        return true;
    PromptMessage(
        IDS_SPELLING_NOT_SAVED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {dictionary.GetPath(), error});
    // What is shown must be what is on disk.
    dictionary.Load();
    return false;
}

void CSpellingDictionariesDlg::OnAddWord()
{
    CUserDictionary *dictionary = CurrentDictionary();
    if (!dictionary) {
        PromptMessage(IDS_SPELLING_NO_USER_DICTIONARY, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return;
    }
    const QString word = m_words->currentText().trimmed();
    const bool change = m_action->currentIndex() == 1;
    // Add decides whether the entry is acceptable. When it refuses, the handler returns before the
    // fields are cleared, so the user can correct what was typed.
    if (!dictionary->Add(word,
            change ? CUserDictionary::Action::AutoChange : CUserDictionary::Action::Accept,
            m_other->text().trimmed())) {
        PromptMessage(IDS_SPELLING_BAD_WORD, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    SaveDictionary(*dictionary);
    // Must come before FillWords, which would otherwise put the added word back into the field.
    m_words->setEditText(QString());
    m_other->clear();
    FillWords();
}

void CSpellingDictionariesDlg::OnDeleteWord()
{
    CUserDictionary *dictionary = CurrentDictionary();
    // A word the dictionary does not hold makes Remove return false. Nothing is saved then and the
    // typed text stays.
    if (dictionary && dictionary->Remove(m_words->currentText().trimmed())) {
        SaveDictionary(*dictionary);
        m_words->setEditText(QString());
        FillWords();
    }
}

// Merges the words of a chosen file into the current dictionary. The file is read into an object
// of its own first, so one that cannot be read leaves the current dictionary untouched.
void CSpellingDictionariesDlg::OnImport()
{
    CUserDictionary *dictionary = CurrentDictionary();
    if (!dictionary)
        return;
    const QString path = QFileDialog::getOpenFileName(this, u"Import"_s, m_manager.GetUserLexFolder());
    if (path.isEmpty())
        return;
    CUserDictionary imported(path);
    QString error;
    if (!imported.Load(&error)) {
        PromptMessage(IDS_SPELLING_NOT_READ, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {path, error});
        return;
    }
    for (const auto &[word, entry] : imported.GetEntries())
        dictionary->Add(word, entry.action, entry.other);
    // Saved once after the whole merge, not once per word.
    SaveDictionary(*dictionary);
    FillWords();
}

void CSpellingDictionariesDlg::OnExport()
{
    const CUserDictionary *dictionary = CurrentDictionary();
    if (!dictionary)
        return;
    const QString path = QFileDialog::getSaveFileName(this, u"Export"_s, m_manager.GetUserLexFolder());
    if (path.isEmpty())
        return;
    // This object is filled without loading the chosen file, so words already in that file are not
    // merged into the export.
    CUserDictionary exported(path);
    for (const auto &[word, entry] : dictionary->GetEntries())
        exported.Add(word, entry.action, entry.other);
    SaveDictionary(exported);
}

// The reverse of SplitFiles. It changes the engine's list alone, so the callers run FillFiles
// afterwards to keep the rows of the file box in step with the engine's dictionaries, as
// CurrentDictionary requires.
void CSpellingDictionariesDlg::SetUserFiles(const QStringList &files)
{
    m_manager.GetEngine().SetUserLexFiles(files.join(u','));
}

void CSpellingDictionariesDlg::OnAddDictionary()
{
    const QString folder = m_manager.GetUserLexFolder();
    const QString path = QFileDialog::getOpenFileName(this, u"Add Dictionary"_s, folder);
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    const QString inFolder = QDir(folder).filePath(name);
    // The engine names its user dictionaries by file name in its folder: one from elsewhere is copied in.
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(inFolder).absoluteFilePath()) {
        // A different file of the same name already in the folder is left alone, because copying
        // over it would lose its words.
        if (QFileInfo::exists(inFolder)) {
            PromptMessage(IDS_SPELLING_DICTIONARY_EXISTS, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {name});
            return;
        }
        if (!QFile::copy(path, inFolder)) {
            // The static QFile::copy gives back no reason, so the second argument of the message
            // stays empty.
            PromptMessage(
                IDS_SPELLING_NOT_SAVED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {inFolder, QString()});
            return;
        }
    }
    // A name already in the list, in any case, is not added a second time. The dictionary is then
    // merely selected again.
    QStringList files = SplitFiles(m_manager.GetEngine().GetUserLexFiles());
    if (!files.contains(name, Qt::CaseInsensitive))
        files.append(name);
    SetUserFiles(files);
    FillFiles(name);
}

// Creates the file first and lists it afterwards, so a failed creation leaves the engine's list as
// it was.
void CSpellingDictionariesDlg::OnNewDictionary()
{
    CNewDictionaryDlg dialog(m_manager, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = QDir(m_manager.GetUserLexFolder()).filePath(dialog.GetFileName());
    QString error;
    if (!CSpellingEngine::CreateLex(path, dialog.GetLanguageId(), &error)) {
        PromptMessage(IDS_SPELLING_NOT_SAVED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {path, error});
        return;
    }
    QStringList files = SplitFiles(m_manager.GetEngine().GetUserLexFiles());
    files.append(dialog.GetFileName());
    SetUserFiles(files);
    FillFiles(dialog.GetFileName());
}

// Takes the name off the engine's list and leaves the file on disk, so the same dictionary can be
// brought back with Add Dictionary.
void CSpellingDictionariesDlg::OnRemoveDictionary()
{
    const QString name = m_files->currentText();
    if (name.isEmpty())
        return;
    QStringList files = SplitFiles(m_manager.GetEngine().GetUserLexFiles());
    // Case is ignored here as it is when adding, so an entry spelled with other capitals goes too.
    files.removeIf([&name](const QString &file) { return file.compare(name, Qt::CaseInsensitive) == 0; });
    SetUserFiles(files);
    FillFiles();
}
