#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The pictures "make screenshots" takes: each module registers its scenes with one registration
// function in a file of its own, compiled into the screenshots program by the module's CMakeLists:
//
//   // workspace/scenes/WorkspaceScenes.cpp
//   void RegisterWorkspaceScenes(CSceneRegistry &registry)
//   {
//       registry.Add(u"identify-page"_s, [](const SSceneContext &context) { ... return image; });
//   }
//   static const CSceneRegistration registration(&RegisterWorkspaceScenes);
//
//   # workspace/CMakeLists.txt
//   target_sources(quill_screenshots PRIVATE scenes/WorkspaceScenes.cpp)
//   target_link_libraries(quill_screenshots PRIVATE quill_workspace_ui)
//
// Scenes render offscreen with the Fusion style and DejaVu Sans, so pictures look the same everywhere.

struct SSceneContext
{
    // The bundled sample analysis, for scenes that show one.
    QString sampleAnalysis;
};

using SceneRenderer = std::function<QImage(const SSceneContext &)>;

class CSceneRegistry
{
public:
    struct SScene
    {
        QString name; // the file name without ".png"
        SceneRenderer render;
    };

    void Add(const QString &name, SceneRenderer render);
    const std::vector<SScene> &GetScenes() const { return m_scenes; }
    // The scene named name; null when there is none.
    const SScene *Find(const QString &name) const;

private:
    std::vector<SScene> m_scenes;
};

// Every registration function that a CSceneRegistration named, in no particular order.
using SceneRegistrationFunction = void (*)(CSceneRegistry &);
const std::vector<SceneRegistrationFunction> &GetSceneRegistrations();

// Names a module's registration function at static initialisation.
class CSceneRegistration
{
public:
    explicit CSceneRegistration(SceneRegistrationFunction function);
};

// Helpers for scenes.

// Shows widget offscreen at size (its own size hint when size is empty), lets it lay out and paint,
// and returns its picture. With focus, the window is activated and focus given to that widget first.
QImage GrabWidget(QWidget &widget, QSize size = {}, QWidget *focus = nullptr);
// Called with each window GrabWidget() shows, once it has laid out and painted and before its picture
// is taken: the convention checks inspect every scene's window this way. An empty function removes it.
using GrabInspection = std::function<void(QWidget &window)>;
void SetGrabInspection(GrabInspection inspection);
// Several pictures side by side, each under its caption, on the window colour.
QImage ComposeRow(const std::vector<std::pair<QString, QImage>> &pictures);
