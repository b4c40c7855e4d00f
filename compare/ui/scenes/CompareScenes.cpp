// The pictures of the compare viewer: the sample analysis's text against the text of a copy in which a
// hazard was renamed, one added, one deleted and one moved to another task, in the expanded view and in
// the outline (as a pair whose file cannot be read stays).

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include <QTableView>

#include "app/RecordClasses.h"
#include "compare/CompareRendering.h"
#include "compare/ui/CompareVersionsCommand.h"
#include "compare/ui/CompareViewer.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Walks the tree depth first and appends hazards in child order. The walk does not look below a
// hazard, and null children are skipped.
void CollectHazards(CQVInfo &item, std::vector<CHazardInfo *> &hazards)
{
    const CQVChildArray &children = item.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        CQVInfo *child = children.GetAt(k);
        if (auto *hazard = dynamic_cast<CHazardInfo *>(child))
            hazards.push_back(hazard);
        else if (child)
            CollectHazards(*child, hazards);
    }
}

bool WriteText(const CQVInfo &root, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    root.WriteOutline(file, false);
    file.write("\n");
    root.WriteOutline(file, true);
    return true;
}

// The two texts in dir: the sample's, and the edited copy's.
bool WriteSamplePair(const SSceneContext &context, const QTemporaryDir &dir)
{
    CQuillestraDoc doc;
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return false;
    CQVInfo &root = *doc.GetAnalysisInfo();
    // The unedited text has to be written first, because the edits below change this same document
    // in place.
    if (!WriteText(root, dir.filePath(u"sample.txt"_s)))
        return false;
    std::vector<CHazardInfo *> hazards;
    CollectHazards(root, hazards);
    // With four hazards the edits use 0 (renamed), 1 (deleted) and 3 (moved), so they fall on
    // three different records and 2 is left as it was.
    if (hazards.size() < 4)
        return false;
    hazards[0]->SetName(hazards[0]->GetName() + u" (revised)"_s);
    CQVInfo *firstTask = hazards[0]->GetParent();
    firstTask->AddChild(std::make_unique<CHazardInfo>(u"Hot surface"_s, u"Heater left on"_s, u"Thermal"_s, 0), false);
    CQVInfo *deletedParent = hazards[1]->GetParent();
    deletedParent->DeleteChild(hazards[1]);
    CQVInfo *from = hazards.back()->GetParent();
    // RemoveAt hands the record over in a unique_ptr, so the hazard has an owner between its two
    // parents and AddChild receives the same object, not a copy.
    std::unique_ptr<CQVInfo> moved = from->GetChildren().RemoveAt(from->GetChildren().FindLogical(hazards.back()));
    firstTask->AddChild(std::move(moved), false);
    return WriteText(root, dir.filePath(u"edited.txt"_s));
}

QImage RenderViewer(const SSceneContext &context, bool outline)
{
    // Declared before the viewer so that it outlives it: the directory and both texts are removed
    // when the function returns.
    QTemporaryDir dir;
    if (!dir.isValid() || !WriteSamplePair(context, dir))
        return {};
    CCompareViewer viewer(dir.filePath(u"sample.txt"_s), dir.filePath(u"edited.txt"_s), CompareVersionsCaption());
    viewer.Start();
    // Runs the event loop by hand while the viewer is busy, in slices of up to 50 ms. After 30
    // seconds the wait ends and the picture shows whatever the viewer holds then.
    const QDeadlineTimer deadline(30000);
    while (viewer.IsBusy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (outline)
        viewer.ShowOutline();
    return GrabWidget(viewer, viewer.size(), viewer.GetTable());
}

void RegisterCompareScenes(CSceneRegistry &registry)
{
    registry.Add(u"compare-viewer"_s, [](const SSceneContext &context) { return RenderViewer(context, false); });
    registry.Add(u"compare-viewer-outline"_s, [](const SSceneContext &context) { return RenderViewer(context, true); });
}

// Its constructor runs during static initialisation, so no code here has to call the registering
// function.
const CSceneRegistration registration(&RegisterCompareScenes);

} // namespace
