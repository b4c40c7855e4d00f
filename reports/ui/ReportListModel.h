#pragma once

#include <QAbstractTableModel>
#include <QList>

class CReportCatalog;

// The Reports dialog's list: one row per listed report (name, type, favourite mark, description),
// reports that cannot run without an analysis in grey.
class CReportListModel final : public QAbstractTableModel
{
public:
    CReportListModel(const CReportCatalog &catalog, bool analysisOpen, QObject *parent = nullptr);

    void SetIds(const QList<int> &ids);
    const QList<int> &GetIds() const { return m_ids; }
    int GetReportIdAt(int row) const { return row >= 0 && row < m_ids.size() ? m_ids[row] : -1; }
    int RowOf(int reportId) const { return int(m_ids.indexOf(reportId)); }
    // The favourite mark of a row changed.
    void RefreshRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CReportCatalog &m_catalog;
    bool m_analysisOpen;
    QList<int> m_ids;
};
