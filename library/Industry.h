#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One industry the set-up wizard offers, with the checklists and risk scoring systems it proposes.
// Names are file names without ".qvd" or ".rmd"; "*" in a list stands for every file.
class CIndustry
{
public:
    CIndustry(
        const QString &name, const QString &defaultChecklist, const QString &defaultRiskSystem, bool allIndustries);

    QString m_name;
    QStringList m_recommendedChecklists;
    QStringList m_recommendedRiskSystems;
    QString m_defaultChecklist;
    QString m_defaultRiskSystem;
    // The wizard shows the row checked ([IndustrySelection] of IndustryCfg.ini names it).
    bool m_preselected = false;
    // The row stands for every industry: every file is proposed and the lists are ignored.
    bool m_allIndustries = false;
};

// The built-in industries followed by those of IndustryCfg.ini, in table order. Read-only once built.
class CIndustryTable
{
public:
    // The built-in rows, then the rows and the preselection of the configuration file when it exists.
    static CIndustryTable Build(const QString &configFile);

    int GetSize() const { return int(m_rows.size()); }
    const CIndustry &GetAt(int index) const { return m_rows[size_t(index)]; }

    // Rows read from a file beyond this are ignored: a hostile count would otherwise make the table
    // take all memory, since a row is added even for a missing section.
    static constexpr int MAX_FILE_ROWS = 256;

private:
    std::vector<CIndustry> m_rows;
};

// The process-wide table, built on first use from "IndustryCfg.ini" of the program's default library.
const CIndustryTable &GetIndustryTable();
