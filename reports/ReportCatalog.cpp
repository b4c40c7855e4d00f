/*
 * Holds the built-in reports as constant rows, resolves their texts from the string table when the
 * catalogue is built, and answers queries by searching for the report id. Favourites are read from
 * the settings at construction, changed in memory and written back by the destructor. Template
 * lookup goes from a row's list of stems to one stem and then to a file in the template folder.
 * The shared catalogue is built on demand and may be destroyed and built again, so references to
 * it must not be kept across DestroyReportCatalog or MarkFirstFavorites.
 */
#include "reports/ReportCatalog.h"

#include <utility>

#include "core/services/ProgramFolder.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "core/util/FileLookup.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Setting 124 is indexed by report id, one flag per report; setting 125 is a single value that
// records that the first favourites were marked.
constexpr int SETTING_FAVORITE = 124;
constexpr int SETTING_FAVORITE_INIT = 125;
// The reports that start as favourites.
constexpr int kFirstFavorites[] = {0, 21, 23, 24};
constexpr unsigned IDS_TEMPLATE_FOLDER = 274;

// The constant form of a row: the members ending in Id, apart from id itself, are string table
// numbers that the constructor turns into text.
struct SCatalogRow
{
    // The report's lasting key, also its favourite slot. It differs from the position in the
    // table: report 8 stands at position 2.
    int id;
    unsigned nameId;
    unsigned category;
    unsigned descriptionId;
    // A union of the catalogue's table flags; 0x41, for example, is TABLE_INFO with
    // TABLE_ASSESSMENT.
    unsigned tableFlags;
    unsigned filterFlags;
    unsigned orientation;
    unsigned variant;
    // The string holds template stems, each ended by a semicolon, in the order GetTemplateStem
    // counts them.
    unsigned templateListId;
};

// The built-in reports in catalogue order; the Reports menu lists them by this position.
constexpr SCatalogRow kRows[] = {
    {0, 237, 0, 238, 0x41, 0x3C07, 2, 0, 253},
    {1, 239, 0, 240, 0x41, 0x3C07, 2, 1, 254},
    {8, 243, 0, 244, 0x41, 0x3C07, 2, 2, 253},
    {21, 991, 0, 992, 0x41, 0x3C07, 2, 0, 993},
    {2, 437, 0, 438, 0x41, 0x2807, 2, 0, 439},
    {20, 869, 0, 871, 0x4081, 0, 2, 0, 872},
    {23, 1004, 0, 445, 0x8001, 0x4000, 2, 0, 446},
    {24, 1066, 0, 1067, 0x10001, 0, 1, 0, 1068},
    {25, 1072, 0, 1073, 0x20001, 0, 1, 0, 1074},
    {22, 994, 0, 995, 0x41, 0x2807, 2, 0, 996},
    {7, 751, 2, 752, 0x81, 0, 1, 0, 756},
    {9, 241, 2, 242, 0x41, 0x1, 2, 0, 255},
    {19, 740, 2, 741, 0x2001, 0x201, 1, 0, 742},
    {11, 440, 2, 441, 0x801, 0x100, 1, 0, 442},
    {13, 282, 3, 283, 0x81, 0, 1, 0, 281},
    {14, 245, 3, 246, 0x5, 0, 1, 0, 257},
    {15, 247, 3, 248, 0x9, 0x80, 1, 0, 258},
    {16, 249, 3, 250, 0x3, 0x10, 1, 0, 259},
    {17, 251, 3, 252, 0x101, 0, 1, 0, 260},
    {18, 523, 3, 524, 0x1001, 0, 1, 0, 525},
};

// Indexed by category number, so category 2 takes string 233. Several categories share a name, and
// the order must not change.
constexpr unsigned kCategoryNameIds[] = {232, 232, 233, 234, 235, 999, 232, 232, 236};

// Deliberately not destroyed by a static destructor: writing the favourites back is the exit
// sequence's explicit step, taken while the settings store still exists.
CReportCatalog *&CatalogSlot()
{
    static CReportCatalog *catalog = nullptr;
    return catalog;
}

} // namespace

CReportCatalog::CReportCatalog(bool loadFavorites)
    : m_saveFavorites(loadFavorites)
{
    if (loadFavorites) {
        CSettingsStore &store = GetSettingsStore();
        // Slots are report ids, so FAVORITE_SLOTS must stay above the highest id in the table; the
        // flag of a report beyond it would be neither loaded nor saved.
        for (int index = 0; index < FAVORITE_SLOTS; ++index)
            m_favorites.insert(index, store.GetNumber(SETTING_FAVORITE, index));
        // The copy is what the destructor compares with to find the changed flags.
        m_loadedFavorites = m_favorites;
    }
    for (unsigned id : kCategoryNameIds)
        m_categoryNames.append(LoadResString(id));
    for (const SCatalogRow &row : kRows) {
        SRow entry;
        entry.name = LoadResString(row.nameId);
        entry.id = row.id;
        entry.category = row.category;
        entry.description = LoadResString(row.descriptionId);
        entry.tableFlags = row.tableFlags;
        entry.filterFlags = row.filterFlags;
        entry.templateList = LoadResString(row.templateListId);
        entry.orientation = row.orientation;
        entry.templateFlags = 1;
        entry.variant = row.variant;
        m_rows.append(entry);
    }
}

CReportCatalog::~CReportCatalog()
{
    // A catalogue built without favourites never loaded any, and writing its empty map would clear
    // the user's flags.
    if (!m_saveFavorites)
        return;
    CSettingsStore &store = GetSettingsStore();
    // Each write reaches the user's settings file: write only the flags that changed.
    for (int index = 0; index < FAVORITE_SLOTS; ++index) {
        const int value = m_favorites.value(index, 0);
        // A flag toggled twice is back at its loaded value and is not written. The default of -1
        // makes a slot that was never loaded count as changed.
        if (value != m_loadedFavorites.value(index, -1))
            store.SetValue(SETTING_FAVORITE, &value, nullptr, index);
    }
}

int CReportCatalog::FindIndex(int reportId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == reportId)
            return i;
    }
    return -1;
}

// The pointer refers into m_rows, which is filled only in the constructor, so it stays valid as
// long as the catalogue does.
const CReportCatalog::SRow *CReportCatalog::Find(int reportId) const
{
    const int index = FindIndex(reportId);
    return index < 0 ? nullptr : &m_rows[index];
}

int CReportCatalog::GetIdAt(int position) const
{
    return position < 0 || position >= m_rows.size() ? -1 : m_rows[position].id;
}

// For an unknown id this returns false and leaves text as it was, as do the other getters that
// fill a reference.
bool CReportCatalog::GetName(int reportId, QString &text) const
{
    const SRow *row = Find(reportId);
    if (row)
        text = row->name;
    return row;
}

bool CReportCatalog::GetDescription(int reportId, QString &text) const
{
    const SRow *row = Find(reportId);
    if (row)
        text = row->description;
    return row;
}

bool CReportCatalog::GetCategory(int reportId, unsigned &value) const
{
    const SRow *row = Find(reportId);
    if (row)
        value = row->category;
    return row;
}

bool CReportCatalog::GetTableFlags(int reportId, unsigned &value) const
{
    const SRow *row = Find(reportId);
    if (row)
        value = row->tableFlags;
    return row;
}

bool CReportCatalog::GetFilterFlags(int reportId, unsigned &value) const
{
    const SRow *row = Find(reportId);
    if (row)
        value = row->filterFlags;
    return row;
}

bool CReportCatalog::GetOrientation(int reportId, unsigned &value) const
{
    const SRow *row = Find(reportId);
    if (row)
        value = row->orientation;
    return row;
}

bool CReportCatalog::GetVariant(int reportId, unsigned &value) const
{
    const SRow *row = Find(reportId);
    if (row)
        value = row->variant;
    return row;
}

unsigned CReportCatalog::GetTemplateFlags(int reportId) const
{
    const SRow *row = Find(reportId);
    return row ? row->templateFlags : 0;
}

// Also false when the row's category has no entry in the name list.
bool CReportCatalog::GetCategoryName(int reportId, QString &text) const
{
    const SRow *row = Find(reportId);
    if (!row || row->category >= unsigned(m_categoryNames.size()))
        return false;
    text = m_categoryNames[row->category];
    return true;
}

QString CReportCatalog::GetCategoryNameAt(unsigned category) const
{
    return category < unsigned(m_categoryNames.size()) ? m_categoryNames[category] : QString();
}

// An unknown id gives 0 even if the settings hold a flag in its slot.
int CReportCatalog::IsFavorite(int reportId) const
{
    if (!Find(reportId))
        return 0;
    return m_favorites.value(reportId, 0);
}

// Changes memory only; the settings follow when the catalogue is destroyed. Any value other than 0
// is switched to 0.
void CReportCatalog::ToggleFavorite(int reportId)
{
    if (Find(reportId))
        m_favorites.insert(reportId, m_favorites.value(reportId, 0) ? 0 : 1);
}

// Worked out on the first call and kept. If the folder's string is empty, the templates are looked
// up in the program folder itself.
QString CReportCatalog::GetTemplateFolder() const
{
    if (m_templateFolder.isEmpty()) {
        const QString name = LoadResString(IDS_TEMPLATE_FOLDER);
        m_templateFolder = name.isEmpty() ? GetProgramFolder() : GetProgramFolder() + u'/' + name;
    }
    return m_templateFolder;
}

bool CReportCatalog::GetTemplateStem(
    int reportId, int analysisType, int orientation, int paperSize, QString &stem) const
{
    const SRow *row = Find(reportId);
    if (!row)
        return false;

    // step is the number of stems in one block: two orientations, or four where process and
    // product analyses have separate templates. In such a category a landscape product report
    // takes position 1 + 2 = 3; in category 3 the position is just 0 or 1.
    int step = 2;
    int position = orientation == 1 ? 0 : 1;
    if (row->category == 0 || row->category == 2 || row->category == 6 || row->category == 7) {
        step = 4;
        if (analysisType != 3)
            position += 2;
    }
    // Each condition that holds moves on by one whole block, so the orientation and analysis kind
    // keep their place within it.
    if (paperSize == 5 && (row->templateFlags & 8))
        position += step;
    if (row->templateFlags & 2)
        position += step;
    if (row->templateFlags & 4)
        position += step;

    // Token n is the text before the (n+1)-th ";"; a list without ";" is one token, and a position
    // past the tokens takes the first.
    const QStringList parts = row->templateList.split(u';');
    // The text after the last semicolon is not a token. "a;b;c;d;" splits into five parts and has
    // four tokens, so position 3 gives d; with "a;b;" the same position falls back to a.
    const qsizetype tokens = parts.size() - 1;
    if (tokens <= 0)
        stem = row->templateList;
    else
        stem = position < tokens ? parts[position] : parts[0];
    return true;
}

// True means only that the id is known: the path may name a file that does not exist.
bool CReportCatalog::GetTemplatePath(
    int reportId, int analysisType, int orientation, int paperSize, QString &path) const
{
    QString stem;
    if (!GetTemplateStem(reportId, analysisType, orientation, paperSize, stem))
        return false;
    const QString folder = GetTemplateFolder();
    const QString file = stem + u".RPT"_s;
    // The folder and file names were given on a file system that ignores case.
    const QString relative = folder.mid(GetProgramFolder().size() + 1);
    const QString found = relative.isEmpty() ? FindFileIgnoringCase(folder, file)
                                             : FindPathIgnoringCase(GetProgramFolder(), relative + u'/' + file);
    path = found.isEmpty() ? folder + u'/' + file : found;
    return true;
}

CReportCatalog &GetReportCatalog()
{
    CReportCatalog *&slot = CatalogSlot();
    if (!slot)
        slot = new CReportCatalog(true);
    return *slot;
}

void DestroyReportCatalog()
{
    // The slot is emptied before the old catalogue is deleted, so the next GetReportCatalog builds
    // a new one. The settings store must still exist, as the destructor writes to it.
    delete std::exchange(CatalogSlot(), nullptr);
}

void MarkFirstFavorites()
{
    CSettingsStore &store = GetSettingsStore();
    if (store.GetNumber(SETTING_FAVORITE_INIT) != 0)
        return;
    // The catalogue reads the flags when it is built and writes them back when destroyed: it goes
    // first, so that its next use reads the new ones.
    DestroyReportCatalog();
    const int one = 1;
    store.SetValue(SETTING_FAVORITE_INIT, &one, nullptr);
    // Only these slots are set; the flags of other reports keep what the settings hold.
    for (int id : kFirstFavorites)
        store.SetValue(SETTING_FAVORITE, &one, nullptr, id);
}
