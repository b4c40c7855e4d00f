#pragma once

#include <QString>

#include <vector>

// What a help entry names, by the kind stored with it.
enum HelpTargetKind
{
    HELP_KIND_GUIDE_PAGE = 0, // a file of the program's Help folder
    HELP_KIND_WEB_ADDRESS = 1,
    HELP_KIND_RESOURCE_DOCUMENT = 2 // a file of the library's Resources folder
};

// One topic of the help table, or one help video.
struct SHelpEntry
{
    unsigned id = 0;
    QString target; // a name relative to its folder, or a web address
    QString anchor; // appended to the resolved target (a jump inside the page)
    QString altTarget; // the target without sub-topic jump; empty when there is none
    int kind = HELP_KIND_GUIDE_PAGE;
};

struct SResolvedHelpTarget
{
    QString target;
    QString anchor;
    QString alternative;
    int kind = HELP_KIND_GUIDE_PAGE;
};

// The help topics: dialog ids, command ids and the guidance topics 40000 to 40027, each mapped to a guide
// page, a web address or a resource document. Searched from the start: the first entry of an id wins.
class CHelpResources
{
public:
    // Empty folders are found as the program keeps them: the program folder's Help, and the library
    // folder's Resources.
    explicit CHelpResources(const QString &helpFolder = {}, const QString &resourcesFolder = {});

    // Opens the topic with the HTML opener; false, after telling the user, for an unknown id or when it
    // could not be opened.
    bool OpenTopic(unsigned topicId) const;
    // The topic's target in full (a path, or the address as stored); false for an unknown id.
    bool ResolveTopic(unsigned topicId, SResolvedHelpTarget &resolved) const;
    // The topic's name joined to the Help folder whatever its kind, followed by its anchor; false for
    // an unknown id.
    bool GetTopicPath(unsigned topicId, QString &path) const;

    const QString &GetHelpFolder() const { return m_helpFolder; }
    const QString &GetResourcesFolder() const { return m_resourcesFolder; }
    const std::vector<SHelpEntry> &GetEntries() const { return m_entries; }

private:
    const SHelpEntry *Find(unsigned topicId) const;
    QString ResolveName(const QString &name, int kind) const;

    std::vector<SHelpEntry> m_entries;
    QString m_helpFolder;
    QString m_resourcesFolder;
};

// The table in place: an installed one (tests, screenshots), else the program's, built on first use.
const CHelpResources &GetHelpResources();
// Installs resources (not owned; nullptr restores the program's) and returns the one it replaces.
const CHelpResources *InstallHelpResources(const CHelpResources *resources);

// folder joined with a stored name: "\" in the name becomes "/", and each part is found ignoring case.
// A name that is not there is still joined (the caller finds it missing).
QString JoinHelpPath(const QString &folder, const QString &name);
