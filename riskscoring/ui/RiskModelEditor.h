#pragma once

#include <QString>

class CRiskModel;
class QWidget;

// Opening the risk scoring system editor (dialog 616) from the windows that offer "Edit...".
namespace RiskModelEditor {

// The editor's results: saved, or closed without saving.
constexpr int RESULT_SAVED = 1311;
constexpr int RESULT_CLOSED = 1014;

enum class Mode
{
    Edit = 0,
    Spelling = 1, // the spelling check starts by itself once the editor shows
};

// Edits the library's file "<libraryFolder>/<name>.rmd". On RESULT_SAVED, savedName (when given)
// receives the name the system was saved under: a Save under a new name renames the file, a Save As
// keeps the opened file and writes a copy. A file that does not load is reported and not opened.
int EditLibrarySystem(
    QWidget *parent, const QString &libraryFolder, const QString &name, Mode mode, QString *savedName = nullptr);

// Edits the analysis's own copy in memory: on RESULT_SAVED the model holds the edits (with its
// last-modified time set to now); otherwise it is unchanged.
int EditAnalysisSystem(QWidget *parent, CRiskModel &model, Mode mode = Mode::Edit);

} // namespace RiskModelEditor
