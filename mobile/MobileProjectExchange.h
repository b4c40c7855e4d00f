#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CAnalysisInfo;
class CPackagePhotos;
class CPhotoSetList;
class CQuillestraDoc;
class CQVInfo;
class CRiskModel;
class IPhotoAttachments;
struct SXmlElement;

// The exchange with the mobile companion: the project document "quillestra.xml" written from an
// analysis and read into a new product analysis, and the value lists through which risk factors,
// statuses and frequencies are read.
//
// Risk elements carry a level index i of a factor with L levels as L - i (the highest index is 1), an
// unset level as 0. A Risk Only project carries factor 1 as "InitialRisk1" and "FinalRisk1"; a TR3
// project the two factors as "InitialFactor1", "InitialFactor2", "FinalFactor1" and "FinalFactor2".
class CMobileProjectExchange
{
public:
    enum CheckResult
    {
        NOT_PROJECT = 0,
        VALID = 1,
        BASE_SCHEMA_TOO_NEW = -1,
        NEWER_SCHEMA = -3, // may be imported after asking
    };

    CMobileProjectExchange();
    virtual ~CMobileProjectExchange() = default;

    // What the project file at xmlPath is.
    int CheckProjectFile(const QString &xmlPath) const;
    // The same of a document already read; null stands for a file that is not well formed.
    int CheckProject(const SXmlElement *root) const;

    // Replaces the document's analysis with a new product analysis built from the project file at
    // xmlPath; its photos are read from the file's folder. The document is left not modified. False
    // when the file is no project (the document then holds an empty product analysis).
    bool Import(CQuillestraDoc &document, const QString &xmlPath) const;
    // The same from the project document already read, with its photos in folder; with takePhotos
    // the photo files are moved out of folder into their attachments.
    bool Import(CQuillestraDoc &document, const SXmlElement *root, const QString &folder, bool takePhotos) const;
    // The records part of Import: fills analysis from the project document root, attaching photos from
    // folder. Sets system to the built-in system the project names. False when root is no project.
    // Each text is cut to the length the program lets an analyst type into its field; each photo file
    // is attached once, however many photo elements name it: copied, or with takePhotos moved.
    bool ImportInto(CAnalysisInfo &analysis,
        CRiskModel &system,
        const SXmlElement &root,
        const QString &folder,
        IPhotoAttachments &attachments,
        bool takePhotos = false) const;

    // Writes the package of the analysis (or of one of its sub-processes) to packagePath, scored in
    // Risk Only or TR3, and tells the user how it went. A photo that cannot be copied asks whether to
    // go on; No abandons the export, its copies removed.
    bool Export(CQuillestraDoc &document, const QString &packagePath, bool riskOnly, const CQVInfo *subProcess) const;
    // The project document of an export; photos are copied into folder as "photo<n>.jpg". Nothing when
    // the user abandoned it at a photo.
    std::unique_ptr<SXmlElement> BuildProject(const CAnalysisInfo &analysis,
        const CRiskModel &system,
        bool riskOnly,
        const CQVInfo *subProcess,
        IPhotoAttachments &attachments,
        const QString &folder) const;

    // The value lists, each headed by "None": statuses, frequencies, the Risk Only system's risk levels
    // and the TR3 system's factor 1 and factor 2 levels (highest level first).
    const QStringList &GetStatuses() const { return m_statuses; }
    const QStringList &GetFrequencies() const { return m_frequencies; }
    const QStringList &GetRiskOnlyLevels() const { return m_riskOnlyLevels; }
    const QStringList &GetTR3Levels(int factor) const { return factor == 1 ? m_tr3Factor1 : m_tr3Factor2; }

private:
    void ImportHazard(CQVInfo &task, int riskNumber, const SXmlElement &element, CPackagePhotos &photos) const;

    QStringList m_statuses;
    QStringList m_frequencies;
    QStringList m_riskOnlyLevels;
    QStringList m_tr3Factor1;
    QStringList m_tr3Factor2;
};

CMobileProjectExchange &GetMobileProjectExchange();

// The index a list value stands for: a number from 1 to the list's size - 1 is a position in it, any
// other text is looked up as a name; "None", "0", -1 and an unknown text mean none (-1). In a reversed
// list position p stands for index size - 1 - p, else for p - 1. An absent element means none.
int ReadListValue(const std::optional<QString> &text, const QStringList &list, bool reversed);

// The leading decimal value of text (leading blanks and a sign allowed); 0 when it starts with none.
int LeadingNumber(const QString &text);

// At most how many users, tasks and hazards the import of root makes: its elements of those names.
int CountImportedItems(const SXmlElement &root);

// The numbers of the package's photo files that root names, each once, in the order first named.
QList<int> ReferencedPhotoIds(const SXmlElement &root);

// Whether a hazard anywhere under root embeds a photo set with that id.
bool IsPhotoSetUsedByHazard(const CQVInfo &root, qint32 setId);

// What a successful export tells the user: that it is done, and what a mobile project does not carry,
// which a round trip through the companion therefore does not bring back.
QString MobileExportedMessage();
