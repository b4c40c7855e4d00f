#pragma once

#include <QStringList>

#include <functional>

class CAnalysisInfo;
class CHazardInfo;
class CPhotoSetInfo;
class CPhotoSetList;
class IPhotoAttachments;
class QWidget;

// Adding photos and the three photo requests of a hazard, in one place for every window that makes
// them: the hazards pane, the assessment grid and its hazard form, and Photo Management.

// Asks for the pictures to add: the "Large File Size" alert first when it is due (its Cancel ends
// here), then a file dialog for several existing JPEG files, whose paths are taken whole. Empty when
// the user cancelled.
QStringList AskForPhotoFiles(const CPhotoSetList &list, const IPhotoAttachments &attachments, QWidget *parent);

// Tells the user which files were not added, and why.
void ReportPhotosNotAdded(const QStringList &noNumber, const QStringList &failed);

// Asks for pictures and attaches them to set; returns how many were added.
int AddPhotosToSetAsked(const CPhotoSetList &list, CPhotoSetInfo &set, IPhotoAttachments &attachments, QWidget *parent);

// Work with photos: Photo Management on the hazard's set; the set current when it closes becomes the
// hazard's. Returns whether the hazard took a set; showHazards is told the set whose hazards the
// user asked to see.
bool WorkWithHazardPhotos(CAnalysisInfo &analysis,
    CHazardInfo &hazard,
    IPhotoAttachments &attachments,
    QWidget *parent,
    const std::function<void(qint32 setId)> &showHazards = {});

// Add photos: to the hazard's set, or to a new set when it has none (or its set is gone). Returns
// whether photos were added; the change is told to the program (change kind 512).
bool AddHazardPhotos(CAnalysisInfo &analysis, CHazardInfo &hazard, IPhotoAttachments &attachments, QWidget *parent);

// View photos: Photo View on the hazard's set from its first photo, or a message saying that the
// hazard has no set, or a set without photos.
void ViewHazardPhotos(
    const CAnalysisInfo &analysis, const CHazardInfo &hazard, IPhotoAttachments &attachments, QWidget *parent);
