/*
 * Assembles the industries the wizard can choose from, fixed rows first and then rows read from an
 * ini file. The fixed rows come from a literal table and go through the same row type as the
 * file's rows, so readers of the table need not tell them apart. A missing or unreadable file
 * leaves a usable table of fixed rows with nothing preselected. The preselection is applied last,
 * by name, over both kinds of row. GetIndustryTable does this once per process and then hands out
 * the same constant object.
 */
#include "library/Industry.h"

#include <QFileInfo>

#include "library/LibraryPaths.h"
#include "library/Logging.h"
#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Buffers of the stored layout, terminator included: names and defaults hold 254 characters, list
// entries 259.
constexpr int NAME_BUFFER = 255;
// Separate from NAME_BUFFER because ReadList passes this one for list entries and for the
// preselection, while Build passes the shorter one for a row's name and defaults.
constexpr int ITEM_BUFFER = 260;
// A list stops at its first empty key and after this many names.
constexpr int MAX_LIST_NAMES = 19;

// Plain literal form of a row, kept apart from CIndustry because the preselected and
// all-industries flags are not data here: Build works them out.
struct SBuiltInIndustry
{
    QString name;
    QString defaultChecklist;
    QString defaultRiskSystem;
    QStringList checklists;
    QStringList riskSystems;
};

// The names shared by several rows are spelled once here, so a default and the list entry it
// should match cannot drift apart. They are compared and looked up as text, so a changed character
// means a different file.
const QString kShortList = u"quillestra short list"_s;
const QString kTwoFactor = u"ANSI B11.0 Two Factor"_s;
const QString kMilStd = u"MIL STD 882 "_s; // the trailing blank is part of the file name
const QString kRia1999 = u"ANSI RIA R15.06-1999"_s;
const QString kRia2016 = u"ANSI RIA R15.306-2016"_s;
const QString kZ434Old = u"Canadian Robotics Z434 (2003)"_s;
const QString kZ434 = u"Canadian Robotics Z434 (2014)"_s;
const QString kZ10 = u"ANSI AIHA Z10 2005"_s;
const QString kSemi = u"SEMI S10 (2015)"_s;

// The first row stands for every industry.
std::vector<SBuiltInIndustry> BuiltInIndustries()
{
    // Order matters: Build gives the all-industries flag to whichever row comes first, so a new
    // industry must not be put above "All Industries". That row has empty lists because they are
    // ignored for it.
    return {
        {u"All Industries"_s, kShortList, kTwoFactor, {}, {}},
        {u"Military"_s,
            u"MilitaryNavy"_s,
            kMilStd,
            {kShortList, u"MilitaryArtillery"_s, u"MilitaryAviation"_s, u"MilitaryGroundForces"_s, u"MilitaryNavy"_s},
            {kTwoFactor, kRia1999, kMilStd}},
        {u"Robotics"_s,
            u"Robotics Industries"_s,
            kZ434,
            {u"Automotive"_s,
                kShortList,
                u"quillestra-Industrial"_s,
                u"Packaging machinery"_s,
                u"Robotics Industries"_s,
                u"Semiconductors applications"_s,
                u"Collaborative Robotics"_s,
                u"Medical industries"_s},
            {kTwoFactor, kRia1999, kRia2016, kZ434Old, kZ434, kMilStd, kSemi}},
        {u"Packaging"_s,
            u"Packaging machinery"_s,
            kTwoFactor,
            {kShortList,
                u"quillestra-Industrial"_s,
                u"Food Safety"_s,
                u"Medical industries"_s,
                u"Packaging machinery"_s,
                u"Robotics Industries"_s,
                u"Collaborative Robotics"_s},
            {kTwoFactor, kRia1999, kRia2016, kZ434Old, kZ434, kMilStd}},
        {u"General industry"_s,
            kShortList,
            kTwoFactor,
            {kShortList, u"quillestra-Industrial"_s, u"Packaging machinery"_s, u"Robotics Industries"_s},
            {kTwoFactor, kZ10, kRia1999, kRia2016, kZ434Old, kZ434, kMilStd}},
        {u"Food"_s,
            u"Food Safety"_s,
            kTwoFactor,
            {kShortList, u"quillestra-Consumer"_s, u"Food Safety"_s},
            {kZ10, kTwoFactor, kRia1999, kRia2016, kZ434Old, kZ434}},
        {u"Construction"_s,
            u"Construction"_s,
            kTwoFactor,
            {kShortList, u"Construction"_s},
            {kZ10, kTwoFactor, u"NFPA 70E"_s}},
        {u"Semiconductor"_s,
            u"Semiconductors applications"_s,
            kSemi,
            {kShortList, u"Semiconductors applications"_s, u"Robotics Industries"_s},
            {kRia1999, kRia2016, kZ434Old, kZ434, kMilStd, kSemi}},
        {u"Other"_s, kShortList, kTwoFactor, {kShortList, u"quillestra-Consumer"_s}, {kTwoFactor}},
    };
}

// The values of keys "<pattern>1", "<pattern>2"... up to the first empty one.
QStringList ReadList(const CProfileFile &file, const QString &section, const QString &pattern)
{
    QStringList names;
    // Numbering starts at 1 and a gap ends the list: with DCItem1, DCItem2 and DCItem4 in the
    // file, k = 3 reads an empty value and DCItem4 is not reached. A twentieth entry is not read
    // either.
    for (int k = 1; k <= MAX_LIST_NAMES; ++k) {
        const QString value = file.GetString(section, pattern.arg(k), QString(), ITEM_BUFFER);
        if (value.isEmpty())
            break;
        names.append(value);
    }
    return names;
}

} // namespace

CIndustry::CIndustry(
    const QString &name, const QString &defaultChecklist, const QString &defaultRiskSystem, bool allIndustries)
    : m_name(name)
    , m_defaultChecklist(defaultChecklist)
    , m_defaultRiskSystem(defaultRiskSystem)
    , m_allIndustries(allIndustries)
{
}

// Rows are appended in the order they are read and duplicates are kept, so a file row named like a
// built-in one appears beside it and does not replace it.
CIndustryTable CIndustryTable::Build(const QString &configFile)
{
    CIndustryTable table;
    // True for the first pass only, which is how the leading built-in row gets the all-industries
    // flag.
    bool first = true;
    for (const SBuiltInIndustry &each : BuiltInIndustries()) {
        CIndustry row(each.name, each.defaultChecklist, each.defaultRiskSystem, first);
        row.m_recommendedChecklists = each.checklists;
        row.m_recommendedRiskSystems = each.riskSystems;
        table.m_rows.push_back(std::move(row));
        first = false;
    }
    // An absent file is a normal case and returns without a warning; the warning below is kept for
    // a file that exists but does not load.
    if (configFile.isEmpty() || !QFileInfo(configFile).isFile())
        return table;

    CProfileFile file;
    QString reason;
    if (!file.Load(configFile, &reason, CProfileFile::MAX_SETTINGS_FILE_SIZE)) {
        qCWarning(lcLibrary) << "the industry configuration could not be read:" << reason;
        return table;
    }
    // A missing count reads as 0, and a count of 0 or less adds no rows, since the loop below then
    // does not run. The preselection is still read, so a file may check built-in rows without
    // adding industries of its own.
    int count = file.GetInt(u"Industries"_s, u"Count"_s, 0);
    if (count > MAX_FILE_ROWS) {
        qCWarning(lcLibrary) << "the industry configuration's count" << count << "is cut to" << MAX_FILE_ROWS;
        count = MAX_FILE_ROWS;
    }
    // Sections are numbered from 1, so a count of 2 reads Industry1 and Industry2. A count of 300
    // is cut to 256 above and ends with Industry256.
    for (int n = 1; n <= count; ++n) {
        const QString section = u"Industry%1"_s.arg(n);
        // The last argument is false, so a row from the file cannot stand for every industry,
        // whatever its name is.
        CIndustry row(file.GetString(section, u"Name"_s, QString(), NAME_BUFFER),
            file.GetString(section, u"ActiveDC"_s, QString(), NAME_BUFFER),
            file.GetString(section, u"DefaultRSS"_s, QString(), NAME_BUFFER),
            false);
        row.m_recommendedChecklists = ReadList(file, section, u"DCItem%1"_s);
        row.m_recommendedRiskSystems = ReadList(file, section, u"RSSItem%1"_s);
        table.m_rows.push_back(std::move(row));
    }
    // Read after the file's rows were added, so the loop below covers them and the built-in rows
    // alike. The names must match exactly, case included: "food" does not check the row "Food".
    // ReadList's cap means 19 names at most are considered.
    const QStringList selection = ReadList(file, u"IndustrySelection"_s, u"Selection%1"_s);
    for (CIndustry &row : table.m_rows)
        row.m_preselected = selection.contains(row.m_name, Qt::CaseSensitive);
    return table;
}

const CIndustryTable &GetIndustryTable()
{
    // Initialised once, on the first call, and safely so with several threads. The folder is
    // looked up at that moment too, so later changes to the folder or the file have no effect
    // until the process restarts.
    static const CIndustryTable table =
        CIndustryTable::Build(GetLibraryFilePath(u"IndustryCfg.ini"_s, GetProgramLibraryFolder()));
    return table;
}
