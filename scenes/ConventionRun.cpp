/*
 * Renders the registered scenes one after another and turns what is noticed on the way into a
 * tab-separated report. For each scene it installs a grab callback, an image-miss callback and an
 * application-wide event filter, which all add to one findings object while the scene renders. The
 * callbacks are taken out again before the next scene, and that scene's lines join the report. The
 * file is written only after the last scene, so a scene that ends the process leaves no new
 * report.
 */
#include "scenes/ConventionRun.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <QWidget>

#include <functional>
#include <utility>

#include "scenes/DialogFit.h"
#include "scenes/HelpKeyCheck.h"
#include "scenes/SceneStage.h"
#include "scenes/WindowConventions.h"
#include "ui/ImageListManager.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SSceneFindings
{
    // Counts grabs, not distinct windows: one window grabbed in two states counts 2, though a
    // finding common to both is listed once.
    int windows = 0;
    QStringList lines;
    QSet<QString> seen; // a scene grabbing one window in several states reports each finding once

    // The finished line is the key for duplicates, so the same text under two conventions is kept
    // twice. Line breaks become spaces first, because the report holds one finding a line.
    void Add(const QString &convention, const QString &scene, const QStringList &findings)
    {
        for (const QString &finding : findings) {
            QString line = convention + u'\t' + scene + u'\t' + finding;
            line.replace(u'\n', u' ');
            if (!seen.contains(line)) {
                seen.insert(line);
                lines << line;
            }
        }
    }
};

// Hands each menu that drops while a scene renders (a context menu, a button's menu) to a check: such
// menus are windows of their own that no scene grabs as a window.
class CShownMenus final : public QObject
{
public:
    explicit CShownMenus(std::function<void(const QMenu &)> check)
        : m_check(std::move(check))
    {
        // A filter on the application sees the events of menus that do not exist yet, which a
        // filter on single widgets could not.
        qApp->installEventFilter(this);
    }
    ~CShownMenus() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (const auto *menu = qobject_cast<const QMenu *>(watched))
                m_check(*menu);
        }
        // False lets the event go on to the menu, which then shows as usual.
        return false;
    }

private:
    std::function<void(const QMenu &)> m_check;
};

} // namespace

bool CheckSceneConventions(const CSceneRegistry &registry,
    const SSceneContext &context,
    const QString &helpFolder,
    const QString &reportPath,
    QString &error)
{
    QStringList report;
    for (const CSceneRegistry::SScene &scene : registry.GetScenes()) {
        SSceneFindings findings;
        // The callback holds references to this iteration's findings and scene, so it must be
        // cleared before the iteration ends.
        SetGrabInspection([&findings, &scene, &helpFolder](QWidget &window) {
            ++findings.windows;
            findings.Add(u"cut-text"_s, scene.name, CutTexts(window));
            findings.Add(u"shared-mnemonic"_s, scene.name, SharedMnemonics(&window));
            findings.Add(u"shared-mnemonic"_s, scene.name, SharedMenuMnemonicsIn(window));
            findings.Add(u"menu-mnemonic"_s, scene.name, MenuMnemonicsTaken(window));
            findings.Add(u"plain-read-only"_s, scene.name, PlainReadOnlyFields(window));
            findings.Add(u"tab-order"_s, scene.name, TabOrderAgainstLayout(window));
            findings.Add(u"dialog-fit"_s, scene.name, DialogLargerThan(window, SMALL_SCREEN_AREA, WINDOW_FRAME));
            // Last: the keys it presses may change what the window shows.
            findings.Add(u"help-key"_s, scene.name, ControlsWhereF1OpensNoPage(window, helpFolder));
        });
        SetImageListMissRecorder([&findings, &scene](const SImageListMiss &miss) {
            // A negative index means the list itself is missing: list 5 with index -1 gives "image
            // list 5 does not exist", with index 3 "image 3 of image list 5 does not exist".
            findings.Add(u"missing-image"_s,
                scene.name,
                {miss.index < 0 ? u"image list "_s + QString::number(miss.list) + u" does not exist"_s
                                : u"image "_s + QString::number(miss.index) + u" of image list "_s
                            + QString::number(miss.list) + u" does not exist"_s});
        });
        {
            const CShownMenus menus([&findings, &scene](const QMenu &menu) {
                findings.Add(u"shared-mnemonic"_s, scene.name, SharedMenuMnemonics(menu));
            });
            RenderOnStage(scene, context);
        }
        SetGrabInspection({});
        SetImageListMissRecorder({});
        // Written even for a scene without findings, so a scene that grabbed no window shows up
        // with a count of 0.
        report << u"windows\t"_s + scene.name + u'\t' + QString::number(findings.windows);
        report << findings.lines;
    }

    // QSaveFile writes to a temporary file and replaces the report only on commit, so a failure
    // leaves an earlier report as it was.
    QSaveFile file(reportPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    for (const QString &line : report)
        out << line << u'\n';
    // The stream buffers its text; without the flush, commit could finish a file that lacks the
    // last lines.
    out.flush();
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
