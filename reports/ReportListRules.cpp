/*
 * Decides which reports the list shows, in what order, and which row can be selected first.
 * ListedReports filters the catalogue into ids, and the sort functions then reorder that id list
 * in place. CReportSortKeys remembers the sorts as a short list of numbers, so the same order can
 * be rebuilt after a refill or from the settings store. The order relies on stable sorting: keys
 * are applied first to last, so the last one dominates and earlier ones settle its ties.
 */
#include "reports/ReportListRules.h"

#include <algorithm>

#include "base/LanguageText.h"
#include "core/settings/SettingsStore.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRequest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SORT_KEY = 126;
constexpr int REPORT_VALUE_STREAM = 20;

// The favourite mark matters only to the Favorites view and the category only to the three
// category views. A view number outside the enum lists nothing.
bool Listed(unsigned category, bool favorite, int view)
{
    switch (ReportView(view)) {
    case ReportView::All:
        return true;
    case ReportView::Favorites:
        return favorite;
    case ReportView::Analysis:
        return category == 0 || category == 1;
    case ReportView::Summary:
        return category == 2;
    case ReportView::List:
        return category == 3;
    }
    return false;
}

QString ColumnText(const CReportCatalog &catalog, int id, int column)
{
    QString text;
    if (column == COLUMN_NAME)
        catalog.GetName(id, text);
    else if (column == COLUMN_TYPE)
        catalog.GetCategoryName(id, text);
    else
        catalog.GetDescription(id, text);
    return text;
}

} // namespace

QList<int> ListedReports(const CReportCatalog &catalog, const SReportListInputs &inputs)
{
    QList<int> ids;
    for (int position = 0; position < catalog.GetCount(); ++position) {
        const int id = catalog.GetIdAt(position);
        unsigned category = 0;
        catalog.GetCategory(id, category);
        bool visible = id == inputs.initialReportId || Listed(category, catalog.IsFavorite(id) != 0, inputs.view);
        // This test comes last so that it overrides even the initial report: the value stream
        // report needs both an open analysis and the lean setting.
        if (id == REPORT_VALUE_STREAM && !(inputs.analysisOpen && inputs.leanEnabled))
            visible = false;
        if (visible)
            ids.append(id);
    }
    return ids;
}

QString ViewLabel(int view, int listed, int total)
{
    if (view == int(ReportView::All))
        return u"Vie&w:"_s;
    return u"Vie&w (%1 of %2 reports visible):"_s.arg(listed).arg(total);
}

int FirstSelectableRow(const QList<int> &ids, bool analysisOpen)
{
    for (int row = 0; row < ids.size(); ++row) {
        if (IsReportAvailable(ids[row], analysisOpen))
            return row;
    }
    return -1;
}

void SortReports(QList<int> &ids, const CReportCatalog &catalog, int column, bool ascending)
{
    if (column == COLUMN_FAVORITE) {
        std::stable_sort(ids.begin(), ids.end(), [&catalog, ascending](int a, int b) {
            const bool fa = catalog.IsFavorite(a) != 0;
            const bool fb = catalog.IsFavorite(b) != 0;
            // Both directions are strict comparisons that are false for equal marks, as
            // stable_sort requires. Negating the ascending test instead would break that.
            return ascending ? (fa && !fb) : (!fa && fb);
        });
        return;
    }
    // Descending tests order > 0 rather than reversing the list, so rows with equal texts keep the
    // order an earlier key gave them.
    std::stable_sort(ids.begin(), ids.end(), [&catalog, column, ascending](int a, int b) {
        const int order = CompareText(ColumnText(catalog, a, column), ColumnText(catalog, b, column));
        return ascending ? order < 0 : order > 0;
    });
}

unsigned CReportSortKeys::MakeKey(int column, bool ascending)
{
    // Type (column 1) gives 2 ascending and 20 descending. The + 1 keeps 0 free to mean no key.
    return ascending ? unsigned(column + 1) : unsigned(column + 1) * 10;
}

int CReportSortKeys::KeyColumn(unsigned key)
{
    // Ascending keys are 1 to 4 and descending ones 10 to 40, so 10 separates them: 30 gives 30 /
    // 10 - 1 = 2, Favorite. Key 0 gives -1, which is no column.
    return int(key >= 10 ? key / 10 : key) - 1;
}

bool CReportSortKeys::KeyAscending(unsigned key)
{
    return key < 10;
}

bool CReportSortKeys::NextDirection(int column) const
{
    // After Reset the last column is -1, so the first click on any column sorts ascending.
    return !(column == m_lastColumn && m_lastAscending);
}

void CReportSortKeys::Sort(QList<int> &ids, const CReportCatalog &catalog, int column, bool ascending)
{
    SortReports(ids, catalog, column, ascending);
    m_lastColumn = column;
    m_lastAscending = ascending;
    const unsigned key = MakeKey(column, ascending);
    if (column == COLUMN_NAME || column == COLUMN_DESCRIPTION) {
        // A name or description sort starts the key list afresh, which leaves such a key only in
        // first place.
        m_keys = {key};
        return;
    }
    for (qsizetype k = 0; k < m_keys.size(); ++k) {
        if (KeyColumn(m_keys[k]) == column) {
            m_keys[k] = key;
            // With keys 1, 2, 3 a descending sort by Type replaces the 2 and cuts what follows,
            // leaving 1, 20.
            m_keys.resize(k + 1);
            return;
        }
    }
    if (m_keys.size() < MAX_KEYS)
        m_keys.append(key);
}

void CReportSortKeys::Apply(QList<int> &ids, const CReportCatalog &catalog) const
{
    // Keys 1 and 20 sort by name, then by type descending, so names stay ascending within each
    // type.
    for (unsigned key : m_keys)
        SortReports(ids, catalog, KeyColumn(key), KeyAscending(key));
}

void CReportSortKeys::Load(QList<int> &ids, const CReportCatalog &catalog)
{
    Reset();
    CSettingsStore &store = GetSettingsStore();
    for (int index = 1; index <= MAX_KEYS; ++index) {
        const unsigned key = unsigned(store.GetNumber(SETTING_SORT_KEY, index));
        const int column = KeyColumn(key);
        // The first empty or out-of-range slot ends the list. A stored 5 would be column 4, past
        // Description.
        if (key == 0 || column < COLUMN_NAME || column > COLUMN_DESCRIPTION)
            break;
        // Going through Sort rebuilds the keys under the same rules as clicks and sets the column
        // and direction that NextDirection looks at.
        Sort(ids, catalog, column, KeyAscending(key));
    }
}

void CReportSortKeys::Save() const
{
    CSettingsStore &store = GetSettingsStore();
    for (int index = 1; index <= MAX_KEYS; ++index) {
        // Unused slots are written as 0, so keys from a longer earlier list cannot come back and
        // Load stops there.
        const int key = index <= m_keys.size() ? int(m_keys[index - 1]) : 0;
        store.SetValue(SETTING_SORT_KEY, &key, nullptr, index);
    }
}

void CReportSortKeys::Reset()
{
    m_keys.clear();
    m_lastColumn = -1;
    m_lastAscending = true;
}
