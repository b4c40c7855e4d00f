#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The three records a report job is asked for with: the analysis texts and report choices built by
// the Reports dialog, the filter read from its filter controls, and the page options. Equality
// decides whether a cached job can serve a new request.

class CReportSettings
{
public:
    QString m_name;
    QString m_description;
    QString m_limits;
    QString m_sources;
    QString m_analystNames;
    int m_analysisType = 0;
    QString m_headerLeft;
    QString m_headerMid;
    QString m_headerRight;
    QString m_footerLeft;
    QString m_footerMid;
    QString m_footerRight;
    QString m_company;
    QString m_location;
    QString m_reportName;
    QString m_productIdentifier;
    int m_preliminary = 0;
    int m_detailed = 1;
    int m_targeted = 0;
    int m_alternativeMethod = 0;
    QString m_unspecifiedItemText;
    int m_sortMode = 0;
    int m_colorOption = 0;

    // The analysis texts, analysis type and report name are not compared: the data stamp and the
    // report id cover them.
    bool operator==(const CReportSettings &other) const;
};

class CReportFilter
{
public:
    static constexpr unsigned USERS = 0x1;
    static constexpr unsigned STATUSES = 0x2;
    static constexpr unsigned INITIAL_RISK = 0x4;
    static constexpr unsigned ANALYSIS_TYPES = 0x8;
    static constexpr unsigned HAZARD_CATEGORIES = 0x10;
    static constexpr unsigned FINAL_RISK = 0x20;
    static constexpr unsigned ANALYSIS_KINDS = 0x40;
    static constexpr unsigned LIST_USERS = 0x80;
    static constexpr unsigned RISK_MODELS = 0x100;
    static constexpr unsigned SECTIONS = 0x200;
    static constexpr unsigned PERSONS = 0x400;
    static constexpr unsigned HAZARDS = 0x800;
    static constexpr unsigned CONTROL_SYSTEMS = 0x1000;
    static constexpr unsigned TASKS = 0x2000;
    static constexpr unsigned CONTROL_SYSTEM_NAMES = 0x4000;

    unsigned m_flags = 0;
    QStringList m_users;
    QStringList m_tasks;
    QList<unsigned> m_riskModels;
    QList<unsigned> m_statuses;
    QList<unsigned> m_sections;
    QList<unsigned> m_initialRisk;
    QList<unsigned> m_finalRisk;
    QList<unsigned> m_analysisTypes;
    QStringList m_hazardCategories;
    QStringList m_persons;
    QStringList m_controlSystems;
    QStringList m_hazardFilterCategories;
    QStringList m_hazardFilterNames;
    QList<unsigned> m_analysisKinds;
    int m_altMethodTasksOnly = 0;

    // Equal flag words and, for every flag set, the same lists in the same order.
    bool operator==(const CReportFilter &other) const;
};

// Whether a level index passes a range list: empty passes all, one entry must equal, two entries are
// bounds in either order, inclusive.
bool RiskRangePasses(const QList<unsigned> &range, int levelIndex);

class CReportOptions
{
public:
    int m_useDefaultOrientation = 0;
    int m_orientation = 1;

    bool operator==(const CReportOptions &other) const { return m_orientation == other.m_orientation; }
};
