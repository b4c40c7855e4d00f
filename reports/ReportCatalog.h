#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The fixed table of the built-in reports: names, categories, the groups of data tables each template
// expects (table flags), the filter controls the Reports dialog offers (filter flags), the default
// orientation, the sort variant and the template names per orientation and analysis kind. It also
// keeps the user's favourite flags, which only the catalogue built at run time writes back.
class CReportCatalog
{
public:
    // Table flags: each builds its group of data tables, in the order of kTableFlagOrder.
    static constexpr unsigned TABLE_INFO = 0x1;
    static constexpr unsigned TABLE_HAZARD_LIST = 0x2;
    static constexpr unsigned TABLE_USER_LIST = 0x4;
    static constexpr unsigned TABLE_TASK_LIST = 0x8;
    static constexpr unsigned TABLE_ASSESSMENT = 0x40;
    static constexpr unsigned TABLE_SUB_PROCESSES = 0x80;
    static constexpr unsigned TABLE_CATEGORY_LIST = 0x100;
    static constexpr unsigned TABLE_RISK_MODELS = 0x800;
    static constexpr unsigned TABLE_SOLUTION_LIST = 0x1000;
    static constexpr unsigned TABLE_SUMMARY = 0x2000;
    static constexpr unsigned TABLE_LEAN_SUMMARY = 0x4000;
    static constexpr unsigned TABLE_CSA = 0x8000;
    static constexpr unsigned TABLE_ALT_METHOD = 0x10000;
    static constexpr unsigned TABLE_ALT_METHOD_TASKS = 0x20000;

    static constexpr int FAVORITE_SLOTS = 26;

    // Builds the rows; with loadFavorites the favourite flags come from the settings store and go
    // back to it when the catalogue is destroyed.
    explicit CReportCatalog(bool loadFavorites);
    ~CReportCatalog();
    CReportCatalog(const CReportCatalog &) = delete;
    CReportCatalog &operator=(const CReportCatalog &) = delete;

    int GetCount() const { return int(m_rows.size()); }
    int FindIndex(int reportId) const;
    int GetIdAt(int position) const;
    bool GetName(int reportId, QString &text) const;
    bool GetDescription(int reportId, QString &text) const;
    bool GetCategory(int reportId, unsigned &value) const;
    bool GetTableFlags(int reportId, unsigned &value) const;
    bool GetFilterFlags(int reportId, unsigned &value) const;
    bool GetOrientation(int reportId, unsigned &value) const;
    bool GetVariant(int reportId, unsigned &value) const;
    unsigned GetTemplateFlags(int reportId) const;
    bool GetCategoryName(int reportId, QString &text) const;
    QString GetCategoryNameAt(unsigned category) const;
    int IsFavorite(int reportId) const;
    void ToggleFavorite(int reportId);

    // The template file of a report for an analysis type (3 process, else product), an orientation (1
    // portrait, else landscape) and a printer paper code (5 legal); false only for an unknown id. The
    // stem is found in the folder ignoring case; a stem that is not there keeps its ".RPT" name.
    bool GetTemplatePath(int reportId, int analysisType, int orientation, int paperSize, QString &path) const;
    // The template stem alone (no folder, no extension); false for an unknown id.
    bool GetTemplateStem(int reportId, int analysisType, int orientation, int paperSize, QString &stem) const;
    // The folder the templates are looked up in: the program folder's "Reports".
    QString GetTemplateFolder() const;

private:
    struct SRow
    {
        QString name;
        int id = 0;
        unsigned category = 0;
        QString description;
        unsigned tableFlags = 0;
        unsigned filterFlags = 0;
        QString templateList;
        unsigned orientation = 1;
        unsigned templateFlags = 1;
        unsigned variant = 0;
    };

    const SRow *Find(int reportId) const;

    QList<QString> m_categoryNames;
    QList<SRow> m_rows;
    QMap<int, int> m_favorites;
    QMap<int, int> m_loadedFavorites;
    bool m_saveFavorites;
    mutable QString m_templateFolder;
};

// The table groups in the order their data tables are created.
inline constexpr unsigned kTableFlagOrder[] = {
    0x1, 0x4000, 0x800, 0x100, 0x2, 0x80, 0x4, 0x8, 0x1000, 0x40, 0x2000, 0x8000, 0x10000, 0x20000};

// The single catalogue of the program, built on first use.
CReportCatalog &GetReportCatalog();
// Destroys the program's catalogue (writing its favourites back); at exit.
void DestroyReportCatalog();
// The first use marks the reports most users start with as favourites, once (while setting 125 is
// still 0): in the settings and in the program's catalogue, whether that was built already or not.
void MarkFirstFavorites();
