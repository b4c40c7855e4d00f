#pragma once

#include <QString>

class QWidget;

// What windows ask of the help system: a topic by number, the context help of one control, the help
// videos and the opening of HTML targets and files. The application installs the real service at one
// place (its start-up); until then, and in tests that install nothing, a stand-in answers that help is
// not available: it opens nothing and returns false.
class IHelpServices
{
public:
    virtual ~IHelpServices() = default;

    // The help topic with this number (a dialog's template id, or a topic menu's command).
    virtual bool OpenTopic(unsigned topicId) = 0;
    // Whether the help has a page for the topic (a window without one keeps F1 quiet).
    virtual bool HasTopic(unsigned topicId)
    {
        Q_UNUSED(topicId);
        return false;
    }
    // The help of one control. contextMenu is true for a right-click request, false for F1. True when the
    // help has something for the context id and showed it (or told the user why it could not); false when
    // it has nothing for it and showed nothing.
    virtual bool ShowContextHelp(int controlId, unsigned contextId, bool contextMenu) = 0;
    // The title of a registered help video; empty when unknown.
    virtual QString GetVideoTitle(unsigned videoId) = 0;
    virtual bool PlayVideo(unsigned videoId) = 0;
    // An HTML page or address of the help content. A failure is told to the user here (callers show
    // nothing more).
    virtual bool OpenHtmlTarget(const QString &target) = 0;
    // A document or link, through the platform shell's checks. A failure is returned silently: the
    // caller tells the user.
    virtual bool OpenWithShell(const QString &target) = 0;
    // A page of the help folder (a file name there) in a modal viewer under caption, over parent; false
    // when pages cannot be shown. Only the program's services show one.
    virtual bool ShowGuidePage(const QString &caption, const QString &page, QWidget *parent)
    {
        Q_UNUSED(caption);
        Q_UNUSED(page);
        Q_UNUSED(parent);
        return false;
    }
};

// The service in place; the stand-in when none was installed.
IHelpServices &GetHelpServices();
// Installs service (not owned; nullptr restores the stand-in) and returns the one it replaces.
IHelpServices *InstallHelpServices(IHelpServices *service);
