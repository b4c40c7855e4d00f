// The compare viewer on two renderings of the sample: the saved one, and one in which a hazard was
// renamed, one added, one removed and one moved to another task.

#include <QBuffer>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/RecordClasses.h"
#include "compare/ui/CompareViewer.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Rendering(const QString &sample)
{
    CQuillestraDoc doc;
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(sample) || !doc.GetAnalysisInfo())
        return {};
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    doc.GetAnalysisInfo()->WriteOutline(text, false);
    return text.data();
}

// The first line holding what, or -1.
qsizetype LineWith(const QByteArrayList &lines, const QByteArray &what)
{
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (lines[k].contains(what))
            return k;
    }
    return -1;
}

// The rendering with one hazard renamed, one added after it, one removed and one moved to the last
// task.
QByteArray Edited(const QByteArray &text)
{
    QByteArrayList lines = text.trimmed().split('\n');
    const qsizetype crushing = LineWith(lines, "Crushing");
    if (crushing < 0)
        return text;
    QByteArray added = lines[crushing];
    lines[crushing].replace("Crushing", "Crushing and shearing");
    lines.insert(crushing + 1, added.replace("Crushing", "Hot surfaces"));
    if (const qsizetype ejected = LineWith(lines, "Ejected part"); ejected >= 0)
        lines.append(lines.takeAt(ejected));
    if (const qsizetype shock = LineWith(lines, "Shock"); shock >= 0)
        lines.removeAt(shock);
    return lines.join('\n') + '\n';
}

QImage RenderViewer(const SSceneContext &context, bool outline)
{
    const QByteArray saved = Rendering(context.sampleAnalysis);
    QTemporaryDir folder;
    if (saved.isEmpty() || !folder.isValid())
        return {};
    const QString left = folder.filePath(u"saved.txt"_s);
    const QString right = folder.filePath(u"edited.txt"_s);
    for (const auto &[path, bytes] : {std::pair{left, saved}, std::pair{right, Edited(saved)}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
    }
    CCompareViewer viewer(left, right, u"Quillestra File Comparison"_s);
    viewer.resize(900, 560);
    viewer.show();
    viewer.Start();
    // The comparison runs on its own thread and hands its rows over through the event loop.
    const QDeadlineTimer deadline(10000);
    while (viewer.IsBusy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (viewer.IsBusy())
        return {};
    if (outline)
        viewer.ShowOutline();
    return GrabWidget(viewer, viewer.size());
}

void RegisterCompareScenes(CSceneRegistry &registry)
{
    registry.Add(u"compare-viewer-expanded"_s, [](const SSceneContext &c) { return RenderViewer(c, false); });
    registry.Add(u"compare-viewer-outline"_s, [](const SSceneContext &c) { return RenderViewer(c, true); });
}

const CSceneRegistration registration(&RegisterCompareScenes);

} // namespace
