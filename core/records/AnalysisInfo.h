#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "core/records/AltMethodInfo.h"
#include "core/records/AppInfo.h"
#include "core/records/CSAInitialRiskRecord.h"
#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/PhotoSetList.h"
#include "core/records/QVInfo.h"

class CArchive;
class QIODevice;

// The analysis information of one analysis and the root of its item tree: the header texts, the
// analysts, the kind of assessment, the lean-analysis settings, the control-system assessment, the
// photo sets and the alternative method. A document holds one of its two roots (process or product);
// this class is their common part, and reads every older layout of it on load.
class CAnalysisInfo : public CQVInfo
{
    DECLARE_SERIAL(CAnalysisInfo)

public:
    // The application field: 1 (older files) and 2 a product, 3 a process.
    static constexpr int APPLICATION_NONE = 0;
    static constexpr int APPLICATION_PRODUCT_OLD = 1;
    static constexpr int APPLICATION_PRODUCT = 2;
    static constexpr int APPLICATION_PROCESS = 3;

    // The assessment type check boxes, in stored order.
    enum AssessmentFlag
    {
        PRELIMINARY = 0,
        DETAILED = 1,
        TARGETED = 2,
        ALTERNATIVE_METHOD = 3
    };

    // Defaults from the settings; the control-system method is the first whose built-in safety
    // system is present; the control systems start with their "Not Applicable" entry.
    CAnalysisInfo();
    ~CAnalysisInfo() override;

    // Stores the current layout; loads every older one and converts it (assessment flags, lean
    // settings, control-system data).
    void Serialize(CArchive &ar) override;

    // The header as text lines, as the text rendering of an analysis begins.
    void WriteSummary(QIODevice &file) const;

    int GetApplication() const { return m_application; }
    void SetApplication(int application) { m_application = application; }
    bool IsProcess() const { return m_application == APPLICATION_PROCESS; }
    const QString &GetDescription() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text; }
    const QStringList &GetAnalysts() const { return m_analysts; }
    QStringList &GetAnalysts() { return m_analysts; }
    const QString &GetLimits() const { return m_limits; }
    void SetLimits(const QString &text) { m_limits = text; }
    const QString &GetSources() const { return m_sources; }
    void SetSources(const QString &text) { m_sources = text; }
    const QString &GetCompany() const { return m_company; }
    void SetCompany(const QString &text) { m_company = text; }
    const QString &GetFacilityLocation() const { return m_facilityLocation; }
    void SetFacilityLocation(const QString &text) { m_facilityLocation = text; }
    const QString &GetProductIdentifier() const { return m_productIdentifier; }
    void SetProductIdentifier(const QString &text) { m_productIdentifier = text; }
    const QString &GetLifecycleStage() const { return m_lifecycleStage; }
    void SetLifecycleStage(const QString &text) { m_lifecycleStage = text; }
    int GetReviewWarning() const { return m_reviewWarning; }
    void SetReviewWarning(int on) { m_reviewWarning = on; }
    // The dynamic checklist that was active when the analysis was last saved.
    const QString &GetChecklistName() const { return m_checklistName; }
    // The single assessment type of older files: 0 Preliminary, 1 Detailed, 2 Targeted, 3 Alternative
    // Method.
    int GetAssessmentType() const { return m_assessmentType; }
    int GetAssessmentFlag(AssessmentFlag flag) const { return m_assessmentFlags[flag]; }
    void SetAssessmentFlag(AssessmentFlag flag, int on) { m_assessmentFlags[flag] = on; }
    // 0 Time / Distance, 1 Work Time / Wait Time.
    int GetLeanDataConfig() const { return m_leanDataConfig; }
    void SetLeanDataConfig(int config) { m_leanDataConfig = config; }
    // 0 centimetres, 1 inches, 2 feet, 3 metres.
    int GetLeanDistanceUnits() const { return m_leanDistanceUnits; }
    void SetLeanDistanceUnits(int units) { m_leanDistanceUnits = units; }
    // The record of the program that wrote the file last read; null when it had none, and after a store.
    const CAppInfo *GetWriterRecord() const { return m_writer.get(); }
    // The control-system assessment method (CSAMethodType) and its built-in safety system.
    int GetControlSystemMethod() const { return m_controlSystemMethod; }
    void SetControlSystemMethod(int methodType) { m_controlSystemMethod = methodType; }
    // The single control-system record of a schema-6 file, as read.
    const CSAInitialRiskRecord &GetInitialRiskRecord() const { return m_initialRisk; }

    CCSAList &GetControlSystems() { return m_controlSystems; }
    // Removes and deletes one of the analysis's control systems, and the alternative method forgets its
    // id as a chosen one: ids are given again, and a control system made later with the same id must
    // not come chosen. The hazards' copies and the groups' members are the caller's. False when the
    // list does not hold the record or it is the "Not Applicable" entry.
    bool DeleteControlSystem(const CCSAInfo *record);
    const CCSAList &GetControlSystems() const { return m_controlSystems; }
    CCSASetList &GetControlSystemGroups() { return m_controlSystemGroups; }
    const CCSASetList &GetControlSystemGroups() const { return m_controlSystemGroups; }
    CPhotoSetList &GetPhotoSets() { return m_photoSets; }
    const CPhotoSetList &GetPhotoSets() const { return m_photoSets; }
    CAltMethodInfo &GetAltMethod() { return m_altMethod; }
    const CAltMethodInfo &GetAltMethod() const { return m_altMethod; }

protected:
    // The archive form both roots share: the oldest roots (schema 0 and 1) carry the analysis part
    // without class records, in legacy mode.
    void SerializeRoot(CArchive &ar);

private:
    void Store(CArchive &ar);
    void Load(CArchive &ar, int schema);
    int DecideCreator(int schema) const;
    void ReadOlderBagFields();
    void ConvertControlSystems(int schema);

    qint32 m_application = APPLICATION_NONE;
    QString m_description;
    QStringList m_analysts;
    QString m_limits;
    QString m_sources;
    QString m_company;
    QString m_facilityLocation;
    QString m_productIdentifier;
    QString m_lifecycleStage;
    qint32 m_reviewWarning = 0;
    QString m_checklistName;
    qint32 m_assessmentType = 1;
    std::array<qint32, 4> m_assessmentFlags{0, 1, 0, 0};
    int m_leanDataConfig = 0;
    int m_leanDistanceUnits = 0;
    std::unique_ptr<CAppInfo> m_writer;
    int m_controlSystemMethod = 0;
    CSAInitialRiskRecord m_initialRisk;
    CCSAList m_controlSystems;
    CCSASetList m_controlSystemGroups;
    CPhotoSetList m_photoSets;
    CAltMethodInfo m_altMethod;
};
