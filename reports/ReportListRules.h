#pragma once

#include <QList>
#include <QString>

class CReportCatalog;

// What the Reports dialog's list shows: which reports a view lists, in which order the sort keys put
// them, and which row is selected first.

enum class ReportView
{
    All = 0,
    Favorites = 1,
    Analysis = 2,
    Summary = 3,
    List = 4,
};

struct SReportListInputs
{
    bool analysisOpen = false;
    bool leanEnabled = false; // setting "LeanEnabled": the Value Stream Mapping Report is listed
    int view = 0;
    int initialReportId = -1; // listed whatever the view
};

// The report ids a view lists, in catalogue order.
QList<int> ListedReports(const CReportCatalog &catalog, const SReportListInputs &inputs);

// "Vie&w:", or "Vie&w (listed of total reports visible):" for every view but All.
QString ViewLabel(int view, int listed, int total);

// The row selected when the dialog opens without a report of its own: the first row while an
// analysis is open, else the first List or Reference report; -1 when there is none.
int FirstSelectableRow(const QList<int> &ids, bool analysisOpen);

// Report list columns, as the sort keys number them.
enum ReportColumn
{
    COLUMN_NAME = 0,
    COLUMN_TYPE = 1,
    COLUMN_FAVORITE = 2,
    COLUMN_DESCRIPTION = 3,
};

// Sorts ids stably by one column: texts ignoring case; Favorite puts favourites first when ascending.
void SortReports(QList<int> &ids, const CReportCatalog &catalog, int column, bool ascending);

// The sort keys of the list, at most three: (column + 1) ascending, (column + 1) * 10 descending.
class CReportSortKeys
{
public:
    static constexpr int MAX_KEYS = 3;

    static unsigned MakeKey(int column, bool ascending);
    static int KeyColumn(unsigned key);
    static bool KeyAscending(unsigned key);

    // A header click: ascending, unless the same column was last sorted ascending.
    bool NextDirection(int column) const;
    // Sorts ids by column and records the key: Name and Description become the only key; Type and
    // Favorite replace their own key and drop the later ones, or are appended.
    void Sort(QList<int> &ids, const CReportCatalog &catalog, int column, bool ascending);
    // Clears the keys and applies the stored ones (setting "SortKey" 1-3) in order.
    void Load(QList<int> &ids, const CReportCatalog &catalog);
    void Save() const;
    void Reset();

    const QList<unsigned> &GetKeys() const { return m_keys; }
    // The keys applied again, in order, to ids (after a refill).
    void Apply(QList<int> &ids, const CReportCatalog &catalog) const;

private:
    QList<unsigned> m_keys;
    int m_lastColumn = -1;
    bool m_lastAscending = true;
};
