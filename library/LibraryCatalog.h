#pragma once

#include <QString>

#include <vector>

#include "library/LibraryFileEntry.h"

// The checklists (.qvd) and risk scoring systems (.rmd) of one folder, as the library dialogs list
// them. Each list is rescanned when an iteration starts while it is stale; callers that change files
// of the folder mark it stale. Entries handed out are copies.
class CLibraryCatalog
{
public:
    explicit CLibraryCatalog(const QString &folder = QString());

    void SetFolder(const QString &folder);
    const QString &GetFolder() const { return m_folder; }
    void SetChecklistsStale() { m_checklistsStale = true; }
    void SetRiskSystemsStale() { m_riskSystemsStale = true; }

    // Rescans both lists with every detail.
    void Refresh();
    // One pass over the folder filling both lists; withoutDetails fills only the names, sizes and
    // times, and opens no file (risk scoring systems that would not load are then listed too).
    void QuickScan(bool withoutDetails);

    // Iteration: index starts at -1; false past the end.
    bool GetNextChecklist(int &index, CChecklistFileEntry &entry, bool forceRescan = false);
    bool GetNextRiskSystem(int &index, CRiskSystemFileEntry &entry, bool forceRescan = false);
    // By name or file name, ignoring case.
    bool FindChecklist(const QString &name, CChecklistFileEntry &entry, bool forceRescan = false);
    bool FindRiskSystem(const QString &name, CRiskSystemFileEntry &entry, bool forceRescan = false);

    // Drop entries from the listing; no file is touched.
    void RemoveChecklist(const QString &name);
    void RemoveRiskSystem(const QString &name);
    void RemoveChecklistAt(int index);
    void RemoveRiskSystemAt(int index);

private:
    void ScanChecklists();
    void ScanRiskSystems();

    QString m_folder;
    std::vector<CChecklistFileEntry> m_checklists;
    std::vector<CRiskSystemFileEntry> m_riskSystems;
    bool m_checklistsStale = true;
    bool m_riskSystemsStale = true;
};

// The library folder's catalogue, created on first use.
CLibraryCatalog &GetLibraryCatalog();
