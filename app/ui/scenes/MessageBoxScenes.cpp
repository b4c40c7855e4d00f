// The pictures of the main window's message boxes, as the desktop prompt service shows them.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/ui/FrameStringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "scenes/SceneRegistry.h"
#include "ui/MessageBoxPrompt.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The box is modal: it is grabbed once its event loop runs, then closed with Escape's answer.
QImage RenderMessageBox(const QString &text, unsigned type)
{
    QImage picture;
    QTimer::singleShot(0, [&picture] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        picture = box->grab().toImage();
        box->close();
    });
    CMessageBoxPrompt().MessageBox(text, type);
    return picture;
}

void RegisterMessageBoxScenes(CSceneRegistry &registry)
{
    using namespace PromptButtons;
    registry.Add(u"message-box-warning"_s, [](const SSceneContext &) {
        return RenderMessageBox(
            LoadResString(IDS_FRAME_CHECKLIST_AUTO_SAVE_FAILED).arg(u"The disk is full."_s), MB_OK | MB_ICONWARNING);
    });
    registry.Add(u"message-box-error"_s, [](const SSceneContext &) {
        return RenderMessageBox(
            LoadResString(IDS_FRAME_ATTACHMENT_NOT_OPENED).arg(u"HP-9 guarding layout.pdf"_s), MB_OK | MB_ICONERROR);
    });
    registry.Add(u"message-box-information"_s, [](const SSceneContext &) {
        // The answer of a product update check that finds nothing newer.
        constexpr unsigned IDS_UP_TO_DATE = 589;
        return RenderMessageBox(LoadResString(IDS_UP_TO_DATE).arg(u"quillestra 9"_s), MB_OK | MB_ICONINFORMATION);
    });
}

const CSceneRegistration registration(&RegisterMessageBoxScenes);

} // namespace
