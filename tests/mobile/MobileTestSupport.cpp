/*
 * Points TMPDIR at a folder of the test's own while a test runs, so that what is left there can be
 * listed afterwards. The recording host answers callbacks from its own fields and logs the views
 * asked for, for the test to compare.
 */
#include "tests/mobile/MobileTestSupport.h"

#include <QFileInfo>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"

using namespace Qt::Literals::StringLiterals;

void MobileTest::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(QDir().mkpath(TempFolder()));
    m_previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(TempFolder()));
}

void MobileTest::TearDown()
{
    qputenv("TMPDIR", m_previousTemp);
}

// An entry is passed over only if it holds the attachments lock and no package folder; a loose
// file can hold no lock, so it counts as left.
QStringList MobileTest::LeftInTemp() const
{
    QStringList left;
    const QDir temp(TempFolder());
    for (const QString &name : temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Work folders carry the same mark, with the package's files in a folder of their own.
        if (!QFileInfo::exists(temp.filePath(name + u"/.quillestra-attachments.lock"_s))
            || QFileInfo::exists(temp.filePath(name + u"/package"_s)))
            left << name;
    }
    return left;
}

QStringList MobileTest::Shown()
{
    QStringList texts;
    for (const CScriptedPrompt::Shown &shown : m_prompt.Get().GetShown())
        texts << shown.text;
    return texts;
}

// The callbacks capture this object's address, so it must outlive the returned host; fields
// changed after this call still count, as each callback reads them when it runs.
SMobileCommandHost SRecordingHost::Make()
{
    SMobileCommandHost host;
    host.document = [this] { return document; };
    host.newEmptyDocument = [this] { return emptyDocument; };
    host.selectSubProcess = [this](const CAnalysisInfo &) {
        ++subProcessQuestions;
        return subProcess;
    };
    host.showAnalysisView = [this] { views << u"analysis"_s; };
    host.showPlaceholderView = [this] { views << u"placeholder"_s; };
    return host;
}

QList<CHazardInfo *> Hazards(CAnalysisInfo &analysis)
{
    QList<CHazardInfo *> hazards;
    ForEachHazard(analysis, [&hazards](CHazardInfo &hazard) { hazards << &hazard; });
    return hazards;
}
