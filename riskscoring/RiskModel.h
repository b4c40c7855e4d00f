#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "core/records/RiskModelBase.h"
#include "core/records/SerializableUIntArray.h"

class CArchive;

// One risk scoring system: one to three risk factors with ordered levels, the risk levels with their
// thresholds, and a risk map (one risk level per combination of factor levels) or a formula over the
// factors' level values. Phase 1 is the risk before reduction, phase 2 the risk after; a system may
// give phase 2 its own map, tie-break table and factor order (PostPhase).
//
// Stored as an ".rmd" INI file in the library, as a built-in resource in the same format, and inside
// every analysis through the archive. Level values and thresholds are hundredths (150 = 1.5);
// colours are 0x00BBGGRR; level indexes are 0-based in stored order, -1 meaning "not given".
//
// Everything read from a file or an archive is outside input: every read of a level, threshold, map
// cell or tie-break entry is bounds-checked, so a malformed system answers "no result" instead of
// reading past an array.
class CRiskModel : public CRiskModelBase
{
    DECLARE_SERIAL(CRiskModel)

public:
    static constexpr int CURRENT_SCHEMA = 3;
    // Limits a file or archive must respect; larger counts are refused as malformed rather than
    // allocated (no real system comes near them).
    static constexpr int MAX_LEVELS = 1000;
    static constexpr qint64 MAX_MAP_CELLS = 1000000;

    enum LoadState
    {
        LOAD_OK = 0,
        LOAD_INVALID = 1, // the file is missing or invalid
        LOAD_NEWER = 2, // written by a newer schema
    };

    // Calculation modes (RiskCalculation).
    enum Calculation
    {
        CALC_MAP = 0,
        CALC_PRODUCT = 1,
        CALC_PRODUCT_OF_SUM = 2, // factor 1 times the sum of factors 2 and 3
        CALC_SUM = 3,
    };

    // Label prefix styles of levels.
    enum Prefix
    {
        PREFIX_NONE = 0,
        PREFIX_NUMBER = 1,
        PREFIX_LETTER = 2,
    };

    CRiskModel();
    // Clears and reads the file; GetLoadState tells the outcome.
    explicit CRiskModel(const QString &rmdPath);
    ~CRiskModel() override = default;

    void Clear() override;
    // Clears, then copies every field but the load state (the attribute bag is not copied).
    void Copy(const CRiskModelBase &other) override;
    bool IsLoaded() const override { return m_factors != 0; }

    // The .rmd file. LoadRmd: 1 on success, 0 with load state 1 or 2. SaveRmd writes a complete new
    // file and renames it over the old one: 1 on success, 0 when the file could not be written (the
    // previous file then stays as it was).
    int LoadRmd(const QString &path);
    int SaveRmd(const QString &path);
    // flag 1: takes the file's last-write time as last modified and writes it into the file, then
    // puts the file's last-write time back; flag 0: gives the file last modified as its last-write
    // time. False when the file could not be read or written.
    bool UpdateLastModified(int flag);
    // Last modified := now.
    void TouchLastModified();

    // The queries every other subsystem reads the system through; see RiskModel.cpp for the codes.
    // text is an output (input for code 23), value receives colours (code 14).
    int GetInfo(int code, int phase, int factor, int index, QString *text, quint32 *value = nullptr) const override;
    int SetInfo(int code, int factor, int index, const QString *text, quint32 value);
    // The stored level index of a display position; -1 when there is none.
    int GetLevelIndex(int phase, int factor, int position) const override;
    // The bits of the aspects in mask that differ; with mask exactly 1 the ordering (-1, 0, 1) of the
    // two last-modified times instead.
    int Compare(const CRiskModel &other, quint32 mask) const;

    // Risk-level calculation (RiskCalc.cpp). f1..f3 are in-out factor level indexes by display
    // position of the phase; risk < 0 asks for the risk level (forward), risk >= 0 for factor levels
    // that give it (reverse). value receives the computed value in hundredths (formula modes).
    int CalcRiskLevel(int phase, int &f1, int &f2, int &f3, int &risk, int *value = nullptr) const override;
    // The computed value, in units, of stored level indexes; 0 in map mode.
    double CalcRiskValue(int i1, int i2, int i3) const override;
    // The risk level that a computed value (in units) reaches.
    int RiskLevelFromValue(double v) const override;

    // The fixed Ids of built-in systems, compared ignoring case.
    bool IsThreeFactorCategoryId() const;
    bool IsSemiconductorModelId() const;
    // which 0 or 1 tests one of the two robotics Ids, -1 either.
    bool IsRoboticsModelId(int which = -1) const;

    // Archived inside an analysis as an embedded record: the owner writes the class record
    // (CArchive::SerializeClass) immediately before calling this. Throws CArchiveException for a
    // system whose counts are out of range.
    void Serialize(CArchive &ar) override;

    int GetLoadState() const { return m_loadState; }
    const QString &GetFilePath() const { return m_filePath; }
    const QString &GetName() const override { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    void SetFilePath(const QString &path) { m_filePath = path; }
    const QString &GetId() const override { return m_id; }
    const QString &GetDescription() const { return m_description; }
    quint64 GetLastModified() const { return m_lastModified; }
    void SetLastModified(quint64 localFileTime) { m_lastModified = localFileTime; }
    bool IsReadOnly() const { return m_readOnly != 0; }
    bool IsLocked() const { return m_locked != 0; }
    // The stored password text as written in the file, never the clear password.
    const QString &GetStoredPassword() const { return m_password; }
    // The security state as a lock or an unlock leaves it; the password is kept in its stored form.
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly ? 1 : 0; }
    void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
    void SetStoredPassword(const QString &storedPassword) { m_password = storedPassword; }

private:
    struct SFactorLevels
    {
        QStringList names;
        CSerializableUIntArray values;
        CSerializableUIntArray colors;
        QStringList descriptions;

        bool operator==(const SFactorLevels &) const = default;
    };

    bool UsesPostPhase(int phase) const { return phase == 2 && m_postPhase == 1; }
    // The stored factor (1..Factors) that display position k shows in the phase; 0 for position 0
    // (the risk levels); -1 when there is none.
    int StoredFactor(int phase, int position) const;
    // The level count of a stored factor (0 for a missing one), or R for factor 0.
    int LevelCount(int storedFactor) const;
    int RiskLevelCount() const { return int(m_riskThresholds.size()); }
    const CSerializableUIntArray &Map(int phase) const { return UsesPostPhase(phase) ? m_postMap : m_preMap; }
    int CellCount() const;
    // Whether the counts stay within the limits (a file or archive beyond them is malformed).
    bool CountsWithinLimits() const;

    QString LevelLabel(int phase, int storedFactor, int index) const;
    QString PrefixedLabel(int storedFactor, int position) const;
    int PrefixStyle(int storedFactor) const;
    bool IsOneToOne(const CSerializableUIntArray &map) const;

    void ApplyOldFileRules();
    void SerializeFields(CArchive &ar, int schema);

    QString m_filePath;
    int m_readOnlyPreRisk = -1;
    int m_readOnlyPostRisk = -1;
    int m_loadState = LOAD_OK;
    QString m_name;
    QString m_description;
    QString m_id;
    quint64 m_lastModified = 0; // local FILETIME
    int m_factors = 0;
    int m_order = 1;
    int m_prefix = PREFIX_NONE;
    int m_riskCalculation = CALC_MAP;
    QStringList m_factorTitles;
    CSerializableUIntArray m_postIndex;
    CSerializableUIntArray m_factorPrefixes;
    std::array<SFactorLevels, 3> m_levels;
    QString m_riskTitle;
    QStringList m_riskNames;
    CSerializableUIntArray m_riskThresholds;
    CSerializableUIntArray m_riskColors;
    QString m_riskDescriptionTitle;
    QStringList m_riskDescriptions;
    CSerializableUIntArray m_default;
    CSerializableUIntArray m_postDefault;
    CSerializableUIntArray m_preMap;
    CSerializableUIntArray m_postMap;
    int m_postPhase = 0;
    int m_displayMode = 0;
    int m_postDisplayMode = 0;
    int m_readOnly = 0;
    int m_locked = 0;
    QString m_password;
};
