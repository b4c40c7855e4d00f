/*
 * Carries out the photo commands by joining the dialogs, the photo set records and the change
 * broadcast. Both ways of adding ask for files first, hand them to the record functions and then
 * report what was left out. They differ in who announces the change: AddHazardPhotos broadcasts it
 * itself, while AddPhotosToSetAsked leaves that to its caller. The hazard functions look up the
 * hazard's set anew on each call and cope with finding none.
 */
#include "photos/PhotoActions.h"

#include <QFileDialog>
#include <QGuiApplication>

#include "analysisinfo/AttachmentTexts.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/services/ChangeNotification.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "photos/LargeFileSizeDlg.h"
#include "photos/PhotoManagementDlg.h"
#include "photos/PhotoStringIds.h"
#include "photos/PhotoViewDlg.h"

using namespace Qt::Literals::StringLiterals;

QStringList AskForPhotoFiles(const CPhotoSetList &list, const IPhotoAttachments &attachments, QWidget *parent)
{
    // The settings are taken anew on each call, so a choice made in the last alert counts for this
    // one.
    if (IsLargeFileAlertDue(
            attachments.GetTotalSize(), list.GetPhotoCount(), SLargeFileAlertSettings::FromSettings())) {
        CLargeFileSizeDlg alert(parent);
        if (alert.exec() != QDialog::Accepted)
            return {};
    }
    // File names on this system compare with regard to case: the filter names both spellings.
    QFileDialog dialog(
        parent, u"Select images"_s, QString(), u"JPEG Files (*.JPG *.JPEG *.JPE *.JFIF *.jpg *.jpeg *.jpe *.jfif)"_s);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// The two lists are independent: both messages appear, one after the other, when both have
// entries, and neither when both are empty. Names are listed one per line.
void ReportPhotosNotAdded(const QStringList &noNumber, const QStringList &failed)
{
    if (!noNumber.isEmpty())
        PromptMessage(
            IDS_NO_FREE_PICTURE_NUMBER, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {noNumber.join(u'\n')});
    if (!failed.isEmpty())
        PromptMessage(IDS_PHOTOS_NOT_ADDED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {failed.join(u'\n')});
}

// Zero covers both a cancelled dialog and a choice from which no file could be added. No change is
// broadcast here; Photo Management does that after it closes by comparing the sets before and
// after.
int AddPhotosToSetAsked(const CPhotoSetList &list, CPhotoSetInfo &set, IPhotoAttachments &attachments, QWidget *parent)
{
    const QStringList files = AskForPhotoFiles(list, attachments, parent);
    if (files.isEmpty())
        return 0;
    const CAddPhotosResult result = AddPhotosToSet(set, files, attachments);
    ReportPhotosNotAdded(result.noNumber, result.failed);
    return result.added;
}

bool WorkWithHazardPhotos(CAnalysisInfo &analysis,
    CHazardInfo &hazard,
    IPhotoAttachments &attachments,
    QWidget *parent,
    const std::function<void(qint32 setId)> &showHazards)
{
    CPhotoSetList &list = analysis.GetPhotoSets();
    // A hazard whose set is gone has none: the dialog opens on the first set.
    const CPhotoSetInfo *current = FindHazardPhotoSet(list, hazard.m_photos);
    CPhotoManagementDlg dialog(analysis, attachments, parent);
    // Holding Shift while giving the command shows the set's id and the picture name in the
    // dialog. This must be set before RunOnSet, because the dialog reads it while it initialises.
    dialog.SetDiagnostics(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    // By id: another set may carry the same name.
    const qint32 id = dialog.RunOnSet(current ? current->GetId() : 0);
    bool changed = false;
    // An id of 0 means that no set was current at the end, and the hazard is then left as it is.
    // RunOnSet announces edits to the sets itself; this broadcast is for the hazard's new
    // assignment.
    if (id > 0 && AssignPhotoSet(list, hazard.m_photos, id)) {
        changed = true;
        BroadcastChange(ChangeKinds::PHOTO_SETS);
    }
    // Comes last, so the callback runs after the dialog has closed and the assignment is made. An
    // empty callback drops the request.
    if (dialog.GetViewHazardsRequest() > 0 && showHazards)
        showHazards(dialog.GetViewHazardsRequest());
    return changed;
}

bool AddHazardPhotos(CAnalysisInfo &analysis, CHazardInfo &hazard, IPhotoAttachments &attachments, QWidget *parent)
{
    CPhotoSetList &list = analysis.GetPhotoSets();
    const QStringList files = AskForPhotoFiles(list, attachments, parent);
    if (files.isEmpty())
        return false;
    // A hazard whose set is gone gets a new set; a file without a free picture number is left out,
    // never attached under an invalid number.
    const CAddPhotosResult result = AddPhotosToHazard(list, hazard.m_photos, files, attachments);
    // One added photo is enough: if one file of three fails, the other two are announced, the
    // failure is reported and the result is true.
    if (result.added > 0)
        BroadcastChange(ChangeKinds::PHOTO_SETS);
    ReportPhotosNotAdded(result.noNumber, result.failed);
    return result.added > 0;
}

void ViewHazardPhotos(
    const CAnalysisInfo &analysis, const CHazardInfo &hazard, IPhotoAttachments &attachments, QWidget *parent)
{
    const CPhotoSetInfo *set = FindHazardPhotoSet(analysis.GetPhotoSets(), hazard.m_photos);
    if (!set) {
        PromptTitledMessage(
            IDS_NO_PHOTO_SET_CAPTION, IDS_NO_PHOTO_SET, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return;
    }
    if (set->GetPhotoIds().isEmpty()) {
        PromptTitledMessage(
            IDS_NO_PHOTOS_CAPTION, IDS_NO_PHOTOS, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return;
    }
    // Starts at index 0, the first photo. The null pointer stands where Photo Management hands
    // over its picture cache.
    CPhotoViewDlg view(*set, 0, nullptr, attachments, parent);
    view.exec();
}
