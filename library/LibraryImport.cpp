/*
 * Brings checklists, old dictionaries and risk scoring systems from any folder into the library.
 * Each file is classified by its ending, and all but risk scoring systems are then probed for old
 * sections. A file with such sections is converted straight into the library under the names the
 * user confirms. An old dictionary without them is converted in a temporary folder and copied from
 * there, and everything else is copied as it is. ImportLibraryFiles runs this for each path and
 * reports the outcomes together at the end.
 */
#include "library/LibraryImport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCopy.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "library/Logging.h"
#include "platform/profile/Profile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_COPY_ERROR = 787;
constexpr unsigned IDS_NOT_VALID = 549;
constexpr unsigned IDS_IMPORTED = 550;
constexpr unsigned IDS_INDUSTRIAL_EXISTS = 552;
constexpr unsigned IDS_CONSUMER_EXISTS = 553;
constexpr unsigned IDS_BAD_TARGET_NAME = 554;
constexpr int VALUE_BUFFER = 512;
constexpr int DESCRIPTION_BUFFER = 256;
constexpr int MODE_CONSUMER = 1;
constexpr int MODE_PROCESS = 3;

bool HasValue(const QString &path, const QString &section, const QString &key)
{
    // A key that is present but empty counts the same as a missing one.
    return !ReadProfileString(path, section, key, QString(), VALUE_BUFFER).isEmpty();
}

QString ListLines(const QStringList &names)
{
    QString text;
    for (const QString &name : names)
        text += name + u'\n';
    return text;
}

// A checklist made in a private folder and copied into the library from there, so that an existing
// checklist of the same name is asked about as every other import asks.
ImportOutcome ConvertAndCopy(const QString &path,
    const QString &name,
    const QString &description,
    const QString &libraryFolder,
    ILibraryCopyUi *copyUi)
{
    // The folder is deleted when this object goes out of scope, so the copy below has to be done
    // before the function returns.
    QTemporaryDir staging;
    QString reason;
    if (!staging.isValid()
        || !ConvertOldChecklist(
            path, MODE_PROCESS, true, GetChecklistPath(name, staging.path()), description, &reason)) {
        // When the folder itself could not be made, the conversion never ran and reason is still
        // empty; the folder's own error is shown instead.
        ShowLibraryMessage(IDS_COPY_ERROR,
            PromptButtons::MB_OK | PromptButtons::MB_ICONERROR,
            {name, reason.isEmpty() ? staging.errorString() : reason});
        return ImportOutcome::NotImported;
    }
    SLibraryCopyRequest request;
    request.sourceFolder = staging.path();
    request.sourceLocation = LibraryLocation::OTHER_FOLDER;
    request.targetFolder = libraryFolder;
    request.targetLocation = LibraryLocation::LIBRARY;
    request.checklists = {name};
    request.options = LibraryCopyOptions::NO_PROGRESS;
    request.ui = copyUi;
    const unsigned result = CopyLibraryFiles(request);
    // A copy can finish with nothing copied, for example when the user chose to skip the existing
    // checklist, so the count is checked as well.
    return (result & LibraryCopyResult::FINISHED) && LibraryCopyResult::Copied(result) > 0 ? ImportOutcome::Imported
                                                                                           : ImportOutcome::NotImported;
}

} // namespace

ImportFileType ClassifyImportFile(const QString &fileName)
{
    // An ending has four characters, so at least one must stand before it: "a.qvd" passes, ".qvd"
    // alone does not.
    if (fileName.size() < 5)
        return ImportFileType::NotValid;
    const QString ending = fileName.right(4);
    if (ending.compare(u".qvd"_s, Qt::CaseInsensitive) == 0)
        return ImportFileType::Checklist;
    if (ending.compare(u".ini"_s, Qt::CaseInsensitive) == 0)
        return ImportFileType::OldDictionary;
    if (ending.compare(u".rmd"_s, Qt::CaseInsensitive) == 0)
        return ImportFileType::RiskSystem;
    return ImportFileType::NotValid;
}

SLegacyContent ProbeLegacyContent(const QString &path)
{
    SLegacyContent content;
    // Only the first entry of each section is looked at, so a list that does not start at number 1
    // is not noticed. The process sections count as industrial content too.
    content.industrial = HasValue(path, u"IndustrialUsers"_s, u"User1"_s)
        || HasValue(path, u"IndustrialTasks"_s, u"Task1"_s) || HasValue(path, u"ProcessSubProcs"_s, u"SubProcess1"_s)
        || HasValue(path, u"ProcessUsers"_s, u"User1"_s);
    content.consumer = HasValue(path, u"ConsumerUsers"_s, u"User1"_s) || HasValue(path, u"ConsumerTasks"_s, u"Task1"_s);
    return content;
}

SConvertChoice MakeConvertChoice(const QString &path, const SLegacyContent &content)
{
    SConvertChoice choice;
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Cut at the last dot only: "plant.v2.ini" gives "plant.v2", and from it the proposals
    // "plant.v2-Industrial" and "plant.v2-Consumer".
    choice.sourceName = dot < 0 ? fileName : fileName.left(dot);
    choice.description = ReadProfileString(path, u"General"_s, u"Description"_s, QString(), DESCRIPTION_BUFFER);
    choice.importIndustrial = content.industrial;
    choice.importConsumer = content.consumer;
    choice.industrialName = choice.sourceName + u"-Industrial"_s;
    choice.consumerName = choice.sourceName + u"-Consumer"_s;
    return choice;
}

SConvertClash FindConvertClash(const SConvertChoice &choice, const QString &libraryFolder)
{
    // The industrial name is checked first and the first clash ends the search, so a clash of the
    // consumer name shows up only once the industrial one is settled or not wanted. The flag
    // returned beside the message tells which of the two names it concerns.
    const std::pair<bool, unsigned> targets[] = {{true, IDS_INDUSTRIAL_EXISTS}, {false, IDS_CONSUMER_EXISTS}};
    for (const auto &[industrial, message] : targets) {
        if (!(industrial ? choice.importIndustrial : choice.importConsumer))
            continue;
        const QString name = industrial ? choice.industrialName : choice.consumerName;
        // The name becomes a file of the library: one that is no plain file name cannot.
        if (!IsSafeLibraryFileName(name + u".qvd"_s) || name.trimmed().isEmpty())
            return {IDS_BAD_TARGET_NAME, industrial};
        if (ChecklistFileExists(name, libraryFolder))
            return {message, industrial};
    }
    return {};
}

bool ConvertOldChecklist(const QString &source,
    int mode,
    bool oldDictionary,
    const QString &target,
    const QString &description,
    QString *reason)
{
    // An empty target is the sign that the name gave no usable path; it is refused before the
    // source is loaded.
    if (target.isEmpty()) {
        if (reason)
            *reason = u"The name cannot be used for a file."_s;
        return false;
    }
    CDynamicChecklist checklist;
    checklist.Load(mode, source, ChecklistParts::ALL, oldDictionary, true, true);
    checklist.SetMode(mode, false, false, false);
    checklist.SetFilePath(target);
    // The content was loaded from source but goes to another path, so every list is reported as
    // changed before Save, not just lists that were edited.
    for (int list = 0; list < ChecklistLists::COUNT; ++list)
        checklist.NotifyChange(0, list, false, false);
    // The description goes in after Save and straight into the file, so it is the caller's text
    // that remains there. It is not attempted when Save failed.
    return checklist.Save(reason) && WriteProfileString(target, u"General"_s, u"Description"_s, description, reason);
}

ImportOutcome ImportLibraryFile(
    const QString &path, const QString &libraryFolder, IImportConvertAsk &ask, ILibraryCopyUi *copyUi)
{
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const ImportFileType type = ClassifyImportFile(fileName);
    if (type == ImportFileType::NotValid)
        return ImportOutcome::NotValid;

    // Risk scoring systems have no old checklist sections to look for and go directly to the plain
    // copy at the end.
    if (type != ImportFileType::RiskSystem) {
        const SLegacyContent content = ProbeLegacyContent(path);
        if (content.Any()) {
            const auto choice = ask.AskConvert(MakeConvertChoice(path, content));
            // No choice means that the user declined; nothing has been written at this point.
            if (!choice)
                return ImportOutcome::NotImported;
            // One source file can yield two checklists, since the parts are independent: each
            // wanted one loads the source again in its own mode and is written under its own name.
            const std::pair<int, bool> parts[] = {
                {MODE_PROCESS, choice->importIndustrial}, {MODE_CONSUMER, choice->importConsumer}};
            for (const auto &[mode, wanted] : parts) {
                if (!wanted)
                    continue;
                const QString name = mode == MODE_PROCESS ? choice->industrialName : choice->consumerName;
                QString reason;
                // The ending decides the layout to read: a ".qvd" may hold old sections too, but
                // it is not loaded as an old dictionary.
                if (!ConvertOldChecklist(path,
                        mode,
                        type == ImportFileType::OldDictionary,
                        GetChecklistPath(name, libraryFolder),
                        choice->description,
                        &reason)) {
                    ShowLibraryMessage(
                        IDS_COPY_ERROR, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {name, reason});
                    return ImportOutcome::NotImported;
                }
            }
            return ImportOutcome::Imported;
        }
        // An old dictionary without old content is still of the old layout and named ".ini": it becomes
        // a checklist of the current layout named after the dictionary ("qlxDict.qvd"). Copied as it
        // is, it would be looked for, and written, as "qlxDict.ini.qvd".
        if (type == ImportFileType::OldDictionary) {
            const QString name = info.completeBaseName();
            // Only the description is taken from the proposed choice; its "-Industrial" and
            // "-Consumer" names play no part here.
            return ConvertAndCopy(path, name, MakeConvertChoice(path, content).description, libraryFolder, copyUi);
        }
    }

    SLibraryCopyRequest request;
    request.sourceFolder = info.absolutePath();
    request.sourceLocation = LibraryLocation::OTHER_FOLDER;
    request.targetFolder = libraryFolder;
    request.targetLocation = LibraryLocation::LIBRARY;
    if (type == ImportFileType::RiskSystem)
        request.riskSystems = {GetRiskSystemFileTitle(fileName, false)};
    else
        request.checklists = {GetChecklistFileTitle(fileName, false)};
    // Neither replacing nor skipping is preset, so an existing file of the same name leads to a
    // question through copyUi. A caller must therefore pass a window unless no target can exist.
    request.options = LibraryCopyOptions::NO_PROGRESS;
    request.ui = copyUi;
    const unsigned result = CopyLibraryFiles(request);
    return (result & LibraryCopyResult::FINISHED) && LibraryCopyResult::Copied(result) > 0 ? ImportOutcome::Imported
                                                                                           : ImportOutcome::NotImported;
}

int ImportLibraryFiles(
    const QStringList &paths, const QString &libraryFolder, IImportConvertAsk &ask, ILibraryCopyUi *copyUi)
{
    QStringList notValid, imported;
    for (const QString &path : paths) {
        const QString fileName = QFileInfo(path).fileName();
        switch (ImportLibraryFile(path, libraryFolder, ask, copyUi)) {
        case ImportOutcome::Imported:
            imported.append(fileName);
            break;
        case ImportOutcome::NotValid:
            notValid.append(fileName);
            break;
        // Not listed in either message: the user declined or skipped the file, or the error was
        // shown when it happened.
        case ImportOutcome::NotImported:
            break;
        }
    }
    // Both messages wait until the loop is over, so a selection of many files gives at most one
    // list of refused names and one of imported names.
    if (!notValid.isEmpty())
        GetPromptService().MessageBox(LoadResString(IDS_NOT_VALID) + ListLines(notValid), PromptButtons::MB_OK);
    if (!imported.isEmpty()) {
        QString text = LoadResString(IDS_IMPORTED);
        text.replace(text.indexOf(u"%d"_s), 2, QString::number(imported.size()));
        GetPromptService().MessageBox(text + ListLines(imported), PromptButtons::MB_OK);
    }
    // Counts source files, not checklists: a dictionary converted into two checklists adds 1.
    return int(imported.size());
}
