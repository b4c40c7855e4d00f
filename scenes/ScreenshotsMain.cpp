// Renders every registered scene offscreen to <folder>/<scene>.png ("make screenshots").
//   quill_screenshots <folder> [scene...]   only the named scenes when any are given
//   quill_screenshots --check               renders into a temporary folder and checks every file exists

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <cstdio>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The offscreen platform says it cannot raise windows or grab the keyboard: nothing a picture needs.
void QuietMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(u"This plugin does not support"_s))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int Render(const QString &folder, const QStringList &only, bool check)
{
    CSceneRegistry registry;
    for (SceneRegistrationFunction registration : GetSceneRegistrations())
        registration(registry);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const SSceneContext context{QStringLiteral(QUILL_SAMPLE_ANALYSIS)};
    int failures = 0;
    int rendered = 0;
    for (const CSceneRegistry::SScene &scene : registry.GetScenes()) {
        if (!only.isEmpty() && !only.contains(scene.name))
            continue;
        const QString path = QDir(folder).filePath(scene.name + u".png"_s);
        const QImage image = scene.render(context);
        if (image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "scene %s: no picture written\n", qPrintable(scene.name));
            ++failures;
            continue;
        }
        ++rendered;
        if (check && QFileInfo(path).size() == 0) {
            std::fprintf(stderr, "scene %s: empty file\n", qPrintable(scene.name));
            ++failures;
        }
    }
    std::printf("%d scenes written to %s\n", rendered, qPrintable(folder));
    if (rendered == 0) {
        std::fprintf(stderr, "no scene rendered\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The same pictures with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QApplication app(argc, argv);
    qInstallMessageHandler(QuietMessageHandler);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(12);
    QApplication::setFont(font);

    // Scenes never touch the user's settings and never wait for an answer.
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;

    QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"--check"_s) {
        QTemporaryDir folder;
        if (!folder.isValid())
            return 1;
        return Render(folder.path(), {}, true);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: quill_screenshots <folder> [scene...] | --check\n");
        return 2;
    }
    const QString folder = args.takeFirst();
    return Render(folder, args, false);
}
