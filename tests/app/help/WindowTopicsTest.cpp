#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

#include "app/help/HelpResources.h"
#include "ui/HelpTopics.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString ReadSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void AddNumbers(const QString &text, const QRegularExpression &pattern, const QString &where,
    std::map<unsigned, QString> &ids)
{
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        ids.emplace(match.captured(1).toUInt(), where);
}

// The topics that the program's windows pass, read from its sources: the help ids they name (constants
// of topics and "Learn More" links, literal topics), and the template ids of every window with a help
// button ("?", "&Help", the sheets' topic button), and the pages of the sheets whose help button opens
// the page on show; each as its help opens it.
std::map<unsigned, QString> TopicsTheWindowsPass()
{
    static const QRegularExpression topicConstant(
        uR"(constexpr unsigned (?!IDS_)\w*(?:TOPIC|LEARN_MORE|HELP_MEANINGS)\w* = (\d+);)"_s);
    static const QRegularExpression literalTopic(uR"(OpenTopic\((\d+)\))"_s);
    static const QRegularExpression helpButton(
        uR"(IDC_HELP_BUTTON|IDC_TOPIC_HELP|IDC_SPELL_HELP|OnHelpButton|CreateHelpOkCancelRow|, 1176\)|UpdateDialogParts\.h|CLibraryFilesDlg\(IDD)"_s);
    static const QRegularExpression templateId(uR"((?:\bIDD\w* = |\bCHelpDialog\()(\d+)[;,)])"_s);
    // A sheet whose help button opens the topic of the page on show.
    static const QRegularExpression pageHelp(uR"(GetActivePage\(\)\)\s*\n\s*[^\n]*(?:OnHelpButton|OpenTopic))"_s);
    static const QRegularExpression sameFolderHeader(uR"re(#include "([^"]+\.h)")re"_s);

    const QString root = QStringLiteral(QUILL_SOURCE_DIR);
    std::map<unsigned, QString> ids;
    QDirIterator files(root, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.startsWith(u"build"_s) || relative.startsWith(u"tests/"_s) || relative.startsWith(u"bench/"_s)
            || relative.contains(u"/scenes/"_s) || relative.startsWith(u"ui/Help"_s))
            continue;
        const QString text = ReadSource(path);
        AddNumbers(text, topicConstant, relative, ids);
        AddNumbers(text, literalTopic, relative, ids);
        if (!path.endsWith(u".cpp"_s) || !helpButton.match(text).hasMatch())
            continue;
        AddNumbers(text, templateId, relative, ids);
        const QString header = relative.chopped(4) + u".h"_s;
        AddNumbers(ReadSource(root + u'/' + header), templateId, header, ids);
        if (!pageHelp.match(text).hasMatch())
            continue;
        const QString folder = QFileInfo(relative).path();
        for (const QRegularExpressionMatch &include : sameFolderHeader.globalMatch(text)) {
            const QString header = include.captured(1);
            if (QFileInfo(header).path() == folder)
                AddNumbers(ReadSource(root + u'/' + header), templateId, header, ids);
        }
    }
    return ids;
}

} // namespace

// Every topic a window opens resolves to a page of the help as the build tree lays it out beside the
// program: the topics named for windows, the windows listed with a topic of another id, and every id
// that a window's source passes.
TEST(WindowHelpTopics, EveryTopicAWindowPassesOpensAPage)
{
    const QByteArray previous = qgetenv("QUILLESTRA_HOME");
    qputenv("QUILLESTRA_HOME", QFile::encodeName(QStringLiteral(QUILL_PROGRAM_DIR)));
    const CHelpResources table({}, u"unused"_s);
    qputenv("QUILLESTRA_HOME", previous);

    std::map<unsigned, QString> ids = TopicsTheWindowsPass();
    ASSERT_GT(ids.size(), 20u) << "the sources were not found";
    // The sources name these through the list of topics.
    EXPECT_TRUE(ids.contains(620) && ids.contains(252) && ids.contains(744) && ids.contains(245));
    for (const unsigned topic : GetNamedHelpTopics())
        ids.emplace(topic, u"HelpTopic"_s);
    for (const SWindowHelpTopic &window : GetWindowHelpTopics())
        ids.emplace(window.templateId, u"the windows' topics"_s);

    for (const auto &[id, where] : ids) {
        const unsigned topic = GetWindowHelpTopic(id);
        SCOPED_TRACE(u"%1 (topic %2) from %3"_s.arg(id).arg(topic).arg(where).toStdString());
        SResolvedHelpTarget resolved;
        if (!table.ResolveTopic(topic, resolved)) {
            ADD_FAILURE() << "no topic";
            continue;
        }
        // The library's documents and the web addresses are the library's and the distribution's.
        if (resolved.kind == HELP_KIND_GUIDE_PAGE) {
            EXPECT_TRUE(QFileInfo(resolved.target).isFile()) << resolved.target.toStdString();
        }
    }
}

// The windows whose topic is of another id open the page of their subject.
TEST(WindowHelpTopics, WindowsOpenThePageOfTheirSubject)
{
    const QByteArray previous = qgetenv("QUILLESTRA_HOME");
    qputenv("QUILLESTRA_HOME", QFile::encodeName(QStringLiteral(QUILL_PROGRAM_DIR)));
    const CHelpResources table({}, u"unused"_s);
    qputenv("QUILLESTRA_HOME", previous);
    const std::pair<unsigned, const char16_t *> cases[] = {
        {620, u"assessriskrss.html"}, // Risk Scoring System Alert: "Risk Scoring Systems"
        {252, u"assessriskrss.html"}, // Risk Scoring Systems Information
        {614, u"assessriskrss.html"}, // Library > Risk Scoring Systems
        {616, u"assessriskrsseditor.html"}, // Risk Scoring System Editor
        {245, u"selectingdynamicchecklist.html"}, // Library > Dynamic Checklists
        {744, u"otherfeatures.html"}, // Tools > Spelling
        {136, u"identifyhazards.html"}, // Edit Causes/Failure Modes
        {165, u"identifyhazards.html"}, // Paste New
        {100, u"aboutus.html"},
        {170, u"reports.html"},
    };
    for (const auto &[templateId, page] : cases) {
        SResolvedHelpTarget resolved;
        ASSERT_TRUE(table.ResolveTopic(GetWindowHelpTopic(templateId), resolved)) << templateId;
        EXPECT_EQ(QFileInfo(resolved.target).fileName(), QString::fromUtf16(page)) << templateId;
    }
}
