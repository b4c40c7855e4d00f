/*
 * Runs the file-name prompt against a live Qt file dialog and, from a handler inside its modal
 * loop, copies out the filter names and the patterns in force. The copies are compared once the
 * dialog has been rejected.
 */
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/ui/FileDialogPrompts.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// The filters show their names as the program gives them, "All Files (*.*)" included, and that one
// lists every file, those without a dot in their names too.
TEST(FileDialogPrompts, FiltersShowTheirNamesAndAllFilesListsEveryFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CFileDialogPrompts prompts;
    SFileDialogRequest request;
    request.fileName = folder.path() + u'/';
    request.filters = {{u"quillestra Files (*.qlx)"_s, u"*.qlx"_s}, {u"All Files (*.*)"_s, u"*.*"_s}};
    request.selectedFilter = 1;
    QStringList shown;
    QStringList patterns;
    OnNextModal<QFileDialog>([&](QFileDialog *dialog) {
        // Found by the object name Qt's own dialog gives it; were it absent, shown would stay
        // empty and the comparison would fail without a crash.
        if (auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s)) {
            for (int k = 0; k < types->count(); ++k)
                shown << types->itemText(k);
            shown << u"current: "_s + types->currentText();
        }
        if (auto *model = dialog->findChild<QFileSystemModel *>())
            patterns = model->nameFilters();
        dialog->reject();
    });
    EXPECT_FALSE(prompts.PromptFileName(request));
    EXPECT_EQ(shown, (QStringList{u"quillestra Files (*.qlx)"_s, u"All Files (*.*)"_s, u"current: All Files (*.*)"_s}));
    // Kept as *.*, the pattern would demand a dot and leave out a file called README.
    EXPECT_EQ(patterns, QStringList{u"*"_s});
}
