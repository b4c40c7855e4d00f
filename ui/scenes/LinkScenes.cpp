#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include "scenes/SceneRegistry.h"
#include "ui/CursorStatic.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens everything, so that a clicked link shows its visited colour.
class COpeningHelp final : public IHelpServices
{
public:
    bool OpenTopic(unsigned) override { return true; }
    bool ShowContextHelp(int, unsigned, bool) override { return true; }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return true; }
    bool OpenHtmlTarget(const QString &) override { return true; }
    bool OpenWithShell(const QString &) override { return true; }
};

void SendMouse(QWidget *widget, QEvent::Type type)
{
    const QPointF at(2, 2);
    QMouseEvent event(type,
        at,
        widget->mapToGlobal(at),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QImage RenderLinks(const SSceneContext &)
{
    COpeningHelp help;
    IHelpServices *previous = InstallHelpServices(&help);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    auto row = [&](const QString &caption, QWidget *control) {
        const int at = grid->rowCount();
        grid->addWidget(new QLabel(caption, &window), at, 0);
        grid->addWidget(control, at, 1, Qt::AlignLeft);
    };
    auto *plain = new CHyperLink(u"More information about this hazard"_s, u"hazard-guide.htm"_s, &window);
    auto *hover = new CHyperLink(u"Guidance on protective measures"_s, u"measures.htm"_s, &window);
    hover->ModifyLinkStyle(0, CHyperLink::HOVER_COLOUR);
    auto *visited = new CHyperLink(u"Terminology table"_s, u"terms.htm"_s, &window);
    auto *focused = new CHyperLink(u"https://example.org/standards"_s, {}, &window);
    auto *bare = new CHyperLink(u"Not underlined, no hand cursor"_s, u"plain.htm"_s, &window);
    bare->ModifyLinkStyle(CHyperLink::UNDERLINE, CHyperLink::NO_HAND_CURSOR);
    auto *cursorStatic = new CCursorStatic(&window);
    cursorStatic->setText(u"Cursor static (own cursor, notifies its owner)"_s);
    row(u"Link"_s, plain);
    row(u"Hovered"_s, hover);
    row(u"Visited"_s, visited);
    row(u"Focused (active)"_s, focused);
    row(u"Style 0x01 removed"_s, bare);
    row(u"Static"_s, cursorStatic);
    window.resize(460, 210);
    window.show();
    SendMouse(hover, QEvent::MouseMove);
    SendMouse(visited, QEvent::MouseButtonPress);
    SendMouse(visited, QEvent::MouseButtonRelease);
    const QImage image = GrabWidget(window, window.size(), focused);
    InstallHelpServices(previous);
    return image;
}

void RegisterLinkScenes(CSceneRegistry &registry)
{
    registry.Add(u"links"_s, &RenderLinks);
}

const CSceneRegistration registration(&RegisterLinkScenes);

} // namespace
