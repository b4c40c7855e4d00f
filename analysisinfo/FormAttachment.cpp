/*
 * Turns forms into attachments, either by copying the file or by having the word processor create
 * a new document from it. The name helpers propose and complete the ".doc" name. AttachFromForm
 * connects if necessary, creates the document, saves it to a private path and closes it or shows
 * it for editing, and only then attaches it. Failures are reported to the user here, so a caller
 * need not show a message for false.
 */
#include "analysisinfo/FormAttachment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "analysisinfo/StringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/FileLookup.h"
#include "platform/word/WordAutomation.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool FormExists(const QString &path)
{
    if (QFileInfo(path).isFile())
        return true;
    PromptMessage(IDS_FORM_NOT_FOUND, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {path});
    return false;
}

// A new empty file with an unguessable name in the attachments' private folder, for the word
// processor to write; empty when none can be made.
QString NewPrivateDocumentPath(CQuillestraDoc &doc)
{
    QTemporaryFile file(doc.GetAttachments().GetTempFolder() + u"/qlxXXXXXX.doc"_s);
    // The file must outlive this object, which would otherwise delete it on return. The existing
    // file also keeps the name reserved.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

} // namespace

QString GetFormsFolder()
{
    const QString programFolder = GetProgramFolder();
    const QString forms = LoadResString(IDS_FORMS_FOLDER);
    const QString found = FindFileIgnoringCase(programFolder, forms);
    // If no folder matches, the expected path is returned anyway, so the result is never empty but
    // may not exist.
    return found.isEmpty() ? programFolder + u'/' + forms : found;
}

QString ProposedFormDocumentName(const QString &formPath)
{
    QString name = QFileInfo(formPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is replaced: "Check.v2.dot" gives "Check.v2.doc".
    return (dot < 0 ? name : name.left(dot)) + u".doc"_s;
}

QString CompleteFormDocumentName(const QString &name)
{
    return name.contains(u'.') ? name : name + u".doc"_s;
}

bool AttachFormCopy(CQuillestraDoc &doc, const QString &path, const QString &displayName, bool cover)
{
    if (!FormExists(path))
        return false;
    // The set copies the form into a new folder of its own private folder.
    if (doc.AddAttachment(path, true, displayName, cover))
        return true;
    PromptMessage(IDS_FORM_NOT_COPIED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {path});
    return false;
}

bool AttachFromForm(CQuillestraDoc &doc, const QString &formPath, const QString &name, bool editNow, bool cover)
{
    if (!FormExists(formPath))
        return false;
    IWordAutomation &word = GetWordAutomation();
    // Remembered before connecting, because a word processor that was already connected must not
    // be quit below.
    const bool wasConnected = word.IsConnected();
    QString error;
    if (!wasConnected && !word.Connect(&error)) {
        PromptMessage(IDS_WORD_NOT_AVAILABLE, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return false;
    }

    QString path;
    bool done = word.NewFromForm(formPath, &error);
    if (done) {
        // The path is kept outside this block so that the failure branch can delete the file,
        // which exists even before the save.
        path = NewPrivateDocumentPath(doc);
        done = !path.isEmpty() && word.SaveActiveAs(path, &error);
    }
    if (done) {
        if (editNow) {
            done = word.ShowForEditing(&error);
        } else {
            // The document is closed before it is attached, and a failed close counts as a failure
            // of the whole call.
            done = word.CloseActive(&error);
            if (done && !wasConnected)
                word.Quit();
        }
    }
    if (!done) {
        GetPromptService().MessageBox(error.isEmpty() ? LoadResString(IDS_FORM_ATTACHMENT_ERROR) : error,
            PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        if (!wasConnected)
            word.Quit();
        // An empty path means that no private file was made yet, so there is nothing to delete.
        if (!path.isEmpty())
            QFile::remove(path);
        return false;
    }

    QString attachmentName = name;
    const qsizetype dot = attachmentName.lastIndexOf(u'.');
    // The comparison ignores case, so "Form.DOT" is attached as "Form.doc", while other names stay
    // as given.
    if (dot >= 0 && attachmentName.mid(dot).compare(u".dot"_s, Qt::CaseInsensitive) == 0)
        attachmentName = attachmentName.left(dot) + u".doc"_s;
    // The attachment owns the document from now on: it is its content, also while the user edits it.
    doc.AddAttachment(path, false, attachmentName, cover);
    return true;
}
