#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class ILibraryCopyUi;

// Importing checklists (.qvd), risk scoring systems (.rmd) and the old dictionaries ("qlxDict.ini",
// "zvqDict.ini") of another installation or folder into the library. Files of the current formats are
// copied with the library's copy engine. A checklist that still holds the old industrial or consumer
// sections is converted instead: the user chooses which content goes into which new checklist.

enum class ImportFileType
{
    Checklist,
    OldDictionary,
    RiskSystem,
    NotValid
};

// By the last four characters of a file name of at least five, ignoring case.
ImportFileType ClassifyImportFile(const QString &fileName);

// Which old sections of a checklist or old dictionary hold content.
struct SLegacyContent
{
    bool industrial = false;
    bool consumer = false;
    bool Any() const { return industrial || consumer; }
};
SLegacyContent ProbeLegacyContent(const QString &path);

// What the conversion dialog starts from, and what the user chose there.
struct SConvertChoice
{
    QString sourceName; // the file name up to its last dot
    QString description; // [General] Description of the source
    bool importIndustrial = false;
    bool importConsumer = false;
    QString industrialName; // new checklist names, without ".qvd"
    QString consumerName;
};
SConvertChoice MakeConvertChoice(const QString &path, const SLegacyContent &content);

// What stops the conversion dialog from closing: 0 when nothing does, else the message for the
// industrial (552) or the consumer (553) target, or 554 for a name that cannot be a file name.
struct SConvertClash
{
    unsigned message = 0;
    bool industrial = false; // which name the message is about
};
SConvertClash FindConvertClash(const SConvertChoice &choice, const QString &libraryFolder);

// Writes the content of the old sections for mode (3 industrial, 1 consumer) of source as a checklist
// of the current layout at target, with the source's description. False with the reason.
bool ConvertOldChecklist(const QString &source,
    int mode,
    bool oldDictionary,
    const QString &target,
    const QString &description,
    QString *reason);

// The conversion dialog, as the import asks it; nothing when the user cancels.
class IImportConvertAsk
{
public:
    virtual ~IImportConvertAsk() = default;
    virtual std::optional<SConvertChoice> AskConvert(const SConvertChoice &proposal) = 0;
};

enum class ImportOutcome
{
    Imported,
    NotImported, // cancelled, skipped or failed: the user has been told why
    NotValid
};

// Imports one file into libraryFolder; an existing target is asked about through copyUi.
ImportOutcome ImportLibraryFile(
    const QString &path, const QString &libraryFolder, IImportConvertAsk &ask, ILibraryCopyUi *copyUi);

// Imports each path in order, then names the files that were not valid (549) and those imported (550).
// Returns the number imported.
int ImportLibraryFiles(
    const QStringList &paths, const QString &libraryFolder, IImportConvertAsk &ask, ILibraryCopyUi *copyUi);
