#include "app/help/HelpResources.h"

#include <QDir>

#include <initializer_list>

#include "app/help/HelpStringIds.h"
#include "app/help/HtmlMgr.h"
#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/FileLookup.h"
#include "library/LibraryCatalog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the built-in table: a target and the topics it serves, in order. A web address is data
// of the string table (webAddress), so that a distribution can set it.
struct STopicGroup
{
    const char16_t *target;
    int kind;
    std::initializer_list<unsigned> ids;
    unsigned webAddress = 0;
};

const STopicGroup TOPIC_GROUPS[] = {
    {u"index.html", HELP_KIND_GUIDE_PAGE, {57671, 57666}},
    {u"HowToOrder.html", HELP_KIND_GUIDE_PAGE, {32900}},
    {nullptr, HELP_KIND_WEB_ADDRESS, {32899}, IDS_URL_PRODUCT_PAGE},
    {nullptr, HELP_KIND_WEB_ADDRESS, {32898}, IDS_URL_HOME_PAGE},
    {u"aboutus.html", HELP_KIND_GUIDE_PAGE, {100, 194}},
    // 157 is listed twice; the first entry is the one found.
    {u"otherfeatures.html", HELP_KIND_GUIDE_PAGE, {157, 627, 207, 157, 692, 625, 621}},
    {u"reports.html", HELP_KIND_GUIDE_PAGE, {170}},
    {u"whatyoushouldknow.html", HELP_KIND_GUIDE_PAGE, {162}},
    {u"informationwizard.html", HELP_KIND_GUIDE_PAGE, {147, 143}},
    {u"beforeyoubegin.html", HELP_KIND_GUIDE_PAGE, {245}},
    {u"assessriskrss.html", HELP_KIND_GUIDE_PAGE, {614}},
    {u"assessriskrsseditor.html", HELP_KIND_GUIDE_PAGE, {616}},
    {u"assessriskmechanics.html", HELP_KIND_GUIDE_PAGE, {620}},
    {u"identifyhazards.html", HELP_KIND_GUIDE_PAGE, {142, 179, 133, 134, 158, 136}},
    {u"assessriskmechanics.html", HELP_KIND_GUIDE_PAGE, {131}},
    {u"assessriskrss.html", HELP_KIND_GUIDE_PAGE, {220, 219}},
    {u"assessriskmechanics.html", HELP_KIND_GUIDE_PAGE, {199, 204, 201}},
    {u"reducerisk.html", HELP_KIND_GUIDE_PAGE, {138}},
    {u"otherfeatures.html", HELP_KIND_GUIDE_PAGE, {140}},
    {u"HowToOrder.html", HELP_KIND_GUIDE_PAGE, {184, 630}},
    {u"otherfeatures.html", HELP_KIND_GUIDE_PAGE, {624}},
    {u"specifics.html", HELP_KIND_GUIDE_PAGE, {296, 631}},
    {u"assessriskmechanics.html", HELP_KIND_GUIDE_PAGE, {632}},
    {u"speeding your assessment.html", HELP_KIND_GUIDE_PAGE, {658}},
    {u"whatyoushouldknow.html", HELP_KIND_GUIDE_PAGE, {646, 648, 645, 647, 654}},
    {u"beforeyoubegin.html", HELP_KIND_GUIDE_PAGE, {355, 643}},
    {u"whatyoushouldknow.html", HELP_KIND_GUIDE_PAGE, {719, 720, 712, 715, 717, 724, 723, 722, 721, 718, 713}},
    {u"finalreview.html", HELP_KIND_GUIDE_PAGE, {40000}},
    {u"lean manufacturing.html", HELP_KIND_GUIDE_PAGE, {40001}},
    {u"selectingdynamicchecklist.html", HELP_KIND_GUIDE_PAGE, {40002}},
    {u"selectingriskscoringsystem.html", HELP_KIND_GUIDE_PAGE, {40003}},
    {u"Guidance.html", HELP_KIND_GUIDE_PAGE, {40004}},
    {u"alternativemethod.html", HELP_KIND_GUIDE_PAGE, {40007}},
    {u"structuringra.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40008}},
    {u"pdfs\\quillestra-rss.pdf", HELP_KIND_GUIDE_PAGE, {40005}},
    {u"pdfs\\CategoriesSILPerformanceLevels.pdf", HELP_KIND_GUIDE_PAGE, {40006}},
    {nullptr, HELP_KIND_WEB_ADDRESS, {33288}, IDS_URL_FEEDBACK_PAGE},
    {nullptr, HELP_KIND_WEB_ADDRESS, {40023}, IDS_URL_SOCIETY_PAGE},
    {u"Alternative Methods Overview.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40009}},
    {u"OSHA and Alternative Methods.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40015}},
    {u"Basic Safety.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40010}},
    {u"Fault Annunciation.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40011}},
    {u"Feasibility of Lockout Form.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40012}},
    {u"Industry Best Practices.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40013}},
    {u"More on Exclusivity.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40014}},
    {u"Program Aspects.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40016}},
    {u"Qualified Person.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40017}},
    {u"Supporting Information for Use of Alternative Methods.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40018}},
    {u"Tasks.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40019}},
    {u"Well Tried Safety.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40020}},
    {u"What do Categories and Performance Levels mean.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40021}},
    {u"What is CCF.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40022}},
    {u"One Page Battle Book Flyer Jan 2017.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40024}},
    {u"Supporting Information for Use of Alternative Methods.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40025, 40026}},
    {u"Tamper Resistance.pdf", HELP_KIND_RESOURCE_DOCUMENT, {40027}},
};

const CHelpResources *g_installed = nullptr;

} // namespace

CHelpResources::CHelpResources(const QString &helpFolder, const QString &resourcesFolder)
    : m_helpFolder(helpFolder)
    , m_resourcesFolder(resourcesFolder)
{
    for (const STopicGroup &group : TOPIC_GROUPS) {
        const QString target =
            group.webAddress != 0 ? LoadResString(group.webAddress).trimmed() : QString::fromUtf16(group.target);
        for (unsigned id : group.ids)
            m_entries.push_back({id, target, {}, {}, group.kind});
    }
    if (m_helpFolder.isEmpty())
        m_helpFolder = JoinHelpPath(GetProgramFolder(), LoadResString(IDS_HELP_FOLDER));
    if (m_resourcesFolder.isEmpty())
        m_resourcesFolder = JoinHelpPath(GetLibraryCatalog().GetFolder(), u"Resources"_s);
}

const SHelpEntry *CHelpResources::Find(unsigned topicId) const
{
    for (const SHelpEntry &entry : m_entries) {
        if (entry.id == topicId)
            return &entry;
    }
    return nullptr;
}

QString CHelpResources::ResolveName(const QString &name, int kind) const
{
    switch (kind) {
    case HELP_KIND_GUIDE_PAGE:
        return JoinHelpPath(m_helpFolder, name);
    case HELP_KIND_RESOURCE_DOCUMENT:
        return JoinHelpPath(m_resourcesFolder, name);
    default:
        return name;
    }
}

bool CHelpResources::ResolveTopic(unsigned topicId, SResolvedHelpTarget &resolved) const
{
    const SHelpEntry *entry = Find(topicId);
    if (!entry)
        return false;
    resolved.target = ResolveName(entry->target, entry->kind);
    resolved.anchor = entry->anchor;
    resolved.alternative = entry->altTarget.isEmpty() ? QString() : ResolveName(entry->altTarget, entry->kind);
    resolved.kind = entry->kind;
    return true;
}

bool CHelpResources::GetTopicPath(unsigned topicId, QString &path) const
{
    const SHelpEntry *entry = Find(topicId);
    if (!entry)
        return false;
    path = JoinHelpPath(m_helpFolder, entry->target) + entry->anchor;
    return true;
}

bool CHelpResources::OpenTopic(unsigned topicId) const
{
    SResolvedHelpTarget resolved;
    if (!ResolveTopic(topicId, resolved)) {
        // A window whose topic is not in the table would otherwise open nothing without a word.
        PromptMessage(IDS_HELP_TOPIC_UNKNOWN, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION,
            {QString::number(topicId)});
        return false;
    }
    return GetHtmlMgr().Open(
        resolved.target, resolved.anchor, resolved.kind != HELP_KIND_WEB_ADDRESS, resolved.alternative);
}

const CHelpResources &GetHelpResources()
{
    if (g_installed)
        return *g_installed;
    static const CHelpResources resources;
    return resources;
}

const CHelpResources *InstallHelpResources(const CHelpResources *resources)
{
    const CHelpResources *previous = g_installed;
    g_installed = resources;
    return previous;
}

QString JoinHelpPath(const QString &folder, const QString &name)
{
    QString relative = name;
    relative.replace(u'\\', u'/');
    const QString found = FindPathIgnoringCase(folder, relative);
    return !found.isEmpty() ? found : QDir::cleanPath(folder + u'/' + relative);
}
