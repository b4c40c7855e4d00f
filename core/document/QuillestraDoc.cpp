#include "core/document/QuillestraDoc.h"

#include <QFileInfo>

#include "base/Exceptions.h"
#include "core/document/AnalysisFileKind.h"
#include "core/document/ChecksumFile.h"
#include "core/document/QLXDocTemplate.h"
#include "core/document/QuillestraDocChecklistSync.h"
#include "core/document/QuillestraDocServices.h"
#include "core/document/SummaryInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/AppInfo.h"
#include "core/records/DeletedItem.h"
#include "core/records/HazardInfo.h"
#include "core/records/ObjectVersions.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ChecklistService.h"
#include "core/services/LocaleService.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "platform/archive/Archive.h"
#include "platform/docview/DocManager.h"
#include "platform/docview/DocTemplate.h"
#include "platform/docview/DocViewUi.h"
#include "platform/docview/EditHandOverHook.h"

using namespace Qt::Literals::StringLiterals;

const QString CQuillestraDoc::PICTURE_PREFIX = u"__quillestra_pic"_s;

namespace {

constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;
constexpr int SETTING_DEFAULT_LEAN_DATA_CONFIG = 73;
constexpr int SETTING_DEFAULT_LEAN_DISTANCE_UNITS = 74;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

constexpr unsigned IDS_WORD_CONNECTED = 391;
constexpr unsigned IDS_SHOW_POST_ASSESSMENT = 716;
constexpr unsigned IDS_SIBLING_PRODUCT_FILE = 744;
constexpr unsigned IDS_SAVE_AS = 61441;

// The pseudo-class by which the load context records whether the file was a compound file (2) or an
// old flat file (1).
const QString STRUCTURED_STORAGE = u"StructuredStorage"_s;
constexpr int STRUCTURED_STORAGE_SCHEMA = 2;
constexpr int FLAT_FILE_SCHEMA = 1;

const QString CHECKSUM_FILE_NAME = u"Checksum"_s;

} // namespace

CQuillestraDoc::CQuillestraDoc()
    : m_summary(std::make_unique<CSummaryInfo>())
    , m_riskModel(CreateRiskModel())
    , m_previousAnalysis(InstallCurrentAnalysis(this))
    , m_previousAttachments(InstallPhotoAttachments(&m_attachments))
{
}

CQuillestraDoc::~CQuillestraDoc()
{
    GetDocumentServices().ReleaseRiskModel(m_riskModel.get());
    if (&GetPhotoAttachments() == &m_attachments)
        InstallPhotoAttachments(m_previousAttachments);
    if (&GetCurrentAnalysis() == this)
        InstallCurrentAnalysis(m_previousAnalysis);
}

// Change tracking

quint32 CQuillestraDoc::ComputeChecksum(int *length)
{
    CChecksumFile file(CHECKSUM_FILE_NAME, QIODevice::WriteOnly);
    {
        CArchive ar(&file, CArchive::store);
        // A record that cannot be written leaves the checksum over what was written before it.
        try {
            Serialize(ar);
            ar.Close();
        } catch (const CException &) {
        }
    }
    // Copies edited in other programs are part of the content the next save stores.
    file.write(m_attachments.GetCopyStamps());
    if (length)
        *length = int(file.GetLength());
    return file.GetCrc();
}

bool CQuillestraDoc::IsModified()
{
    if (!m_root || m_changesUntracked)
        return false;
    return m_referenceChecksum == NO_REFERENCE || ComputeChecksum() != m_referenceChecksum;
}

void CQuillestraDoc::SetModifiedFlag(bool modified)
{
    CShareOleDocument::SetModifiedFlag(modified);
    if (m_opening || m_saving)
        return;
    // A document opened without frames (the text rendering) is never edited and nothing asks whether
    // it changed: archiving the whole analysis again for a reference would be wasted work.
    m_changesUntracked = !modified && IsHidden();
    m_referenceChecksum = modified || m_changesUntracked ? NO_REFERENCE : ComputeChecksum();
}

bool CQuillestraDoc::IsHidden() const
{
    const auto *documentTemplate = dynamic_cast<const CQLXDocTemplate *>(GetDocTemplate());
    return documentTemplate && !documentTemplate->GetMakeVisible();
}

// A save archives the content once, into the file: the reference checksum is folded from those bytes
// on the way instead of archiving everything a second time.
void CQuillestraDoc::ContentsWritten(const char *data, qint64 size)
{
    if (m_savedContents)
        m_savedContents->write(data, size);
}

// New and open

void CQuillestraDoc::ClearDocumentOverrides()
{
    GetSettingsStore().SetValue(SETTING_SHOW_POST_ASSESSMENT, nullptr, nullptr, -1, true);
    GetSettingsStore().SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, nullptr, -1, true);
}

void CQuillestraDoc::StartNewSummary()
{
    m_summary = std::make_unique<CSummaryInfo>();
    m_summary->StartEditTimeCount();
}

bool CQuillestraDoc::OnNewDocument()
{
    ClearDocumentOverrides();
    GetObjectVersions().Reset(true);
    m_documentCreator = CREATOR_THIS_PRODUCT;
    m_olderSchemaCount = 0;
    m_attachments.RemoveAll();
    m_root.reset();
    if (!CShareOleDocument::OnNewDocument())
        return false;
    StartNewSummary();
    m_summary->RecordCreateDate();
    m_summary->SetPageCount(1);
    QString product;
    QString suffix;
    int major = 0;
    int minor = 0;
    int build = 0;
    GetAppInfo().GetVersionInfo(&product, &major, &minor, &build, &suffix, nullptr, nullptr);
    m_summary->SetAppName(FillPrintfFields(u"%s %d.%d.%d %s"_s,
        {product, QString::number(major), QString::number(minor), QString::number(build), suffix}));
    SetModifiedFlag(false);
    return true;
}

bool CQuillestraDoc::OnOpenDocument(const QString &path)
{
    // Only an old flat analysis is offered conversion: a file that is none, or cannot be read, is
    // refused at once with its reason, before the open analysis is touched.
    QString reason;
    const AnalysisFileKind kind = GetAnalysisFileKind(path, &reason);
    if (kind == AnalysisFileKind::NotAnAnalysis || kind == AnalysisFileKind::Unreadable) {
        GetDocViewUi().ReportOpenFailed(path, reason);
        return false;
    }

    ClearDocumentOverrides();
    CObjectVersions &versions = GetObjectVersions();
    versions.Reset(true);
    versions.SetString(u"FileName"_s, path);

    // An old flat file is converted on reading; the load context asks once whether to go on.
    const bool compound = kind == AnalysisFileKind::Compound;
    try {
        versions.Validate(STRUCTURED_STORAGE,
            false,
            STRUCTURED_STORAGE_SCHEMA,
            compound ? STRUCTURED_STORAGE_SCHEMA : FLAT_FILE_SCHEMA);
    } catch (const CObjectVersionException &) {
        if (versions.GetNewerCount() != 0 || versions.IsDeclined())
            return false;
    }

    m_opening = true;
    m_contentReplaced = false;
    const bool opened = CShareOleDocument::OnOpenDocument(path);
    m_opening = false;
    // The oldest layout is read only inside this load, whatever its outcome.
    versions.SetLegacyMode(false);
    if (!opened || versions.GetNewerCount() != 0 || versions.IsDeclined()) {
        if (m_contentReplaced)
            ResetAfterFailedLoad();
        return false;
    }
    m_documentCreator = versions.GetInt(u"DocumentCreator"_s);
    m_olderSchemaCount = versions.GetOlderCount();
    GetDocumentServices().SetCurrentRiskModel(m_riskModel.get(), true, m_documentCreator);
    SetModifiedFlag(false);
    return true;
}

void CQuillestraDoc::ResetAfterFailedLoad()
{
    OnNewDocument();
    if (GetDocTemplate())
        GetDocTemplate()->SetDefaultTitle(this);
}

void CQuillestraDoc::SetAnalysisInfo(std::unique_ptr<CAnalysisInfo> root)
{
    m_root = std::move(root);
    if (m_root)
        GetDocumentServices().LoadActiveChecklist(m_root->GetApplication());
}

void CQuillestraDoc::ResetToUntitled()
{
    ClearPathName();
    SetTitle(u"Untitled"_s);
    SetModifiedFlag(true);
}

// Save

bool CQuillestraDoc::OnSaveDocument(const QString &path)
{
    if (GetDocumentServices().IsWordConnected()
        && PromptMessage(IDS_WORD_CONNECTED, PromptButtons::MB_OKCANCEL | PromptButtons::MB_ICONWARNING)
            != PromptButtons::IDOK)
        return false;
    if (m_root)
        m_summary->SetTitle(m_root->GetName());
    m_summary->RecordSaveDate();
    m_summary->IncrementRevision();
    m_summary->SetLastAuthor(m_summary->GetAuthor());
    m_summary->AddCountToEditTime();
    m_summary->StartEditTimeCount();
    m_saving = true;
    m_savedContents = std::make_unique<CChecksumFile>(CHECKSUM_FILE_NAME, QIODevice::WriteOnly);
    const bool saved = CShareOleDocument::OnSaveDocument(path);
    m_saving = false;
    if (saved) {
        // The same bytes ComputeChecksum would archive again, followed by the same copy stamps: copies
        // edited in other programs are part of the content this save stored.
        m_savedContents->write(m_attachments.GetCopyStamps());
        m_referenceChecksum = m_savedContents->GetCrc();
        m_changesUntracked = false;
    }
    m_savedContents.reset();
    return saved;
}

bool CQuillestraDoc::DoSave(const QString &path, bool replace)
{
    if (!CShareOleDocument::DoSave(path, replace))
        return false;
    m_documentCreator = CREATOR_THIS_PRODUCT;
    return true;
}

bool CQuillestraDoc::DoFileSave()
{
    HandOverEdits();
    const QFileInfo file(GetPathName());
    if (GetPathName().isEmpty() || !file.exists() || !(file.permissions() & QFileDevice::WriteOwner)
        || IsReadOnlyCopy())
        return DoSave({});

    if (m_documentCreator & CREATOR_SIBLING_PRODUCT) {
        if (PromptMessage(IDS_SIBLING_PRODUCT_FILE, PromptButtons::MB_OKCANCEL | PromptButtons::MB_ICONWARNING)
            != PromptButtons::IDOK)
            return false;
        // Another product's file keeps its name only with our extension, so its owner keeps it.
        QString name = GetPathName();
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot > name.lastIndexOf(u'/'))
            name.truncate(dot);
        name += u".qlx"_s;
        CDocManager *manager = GetDocTemplate() ? GetDocTemplate()->GetDocManager() : nullptr;
        if (!manager || !manager->DoPromptFileName(name, IDS_SAVE_AS, false, GetDocTemplate()))
            return false;
        return DoSave(name);
    }
    if (m_olderSchemaCount > 0 && !GetDocumentServices().ConfirmFileUpdate())
        return false;
    if (!DoSave(GetPathName()))
        return false;
    m_olderSchemaCount = 0;
    return true;
}

bool CQuillestraDoc::AutoSaveNow()
{
    DoFileSave();
    return true;
}

void CQuillestraDoc::ReleaseFiles()
{
    CloseFile();
    m_attachments.RemoveTempFolder();
}

// The archive

void CQuillestraDoc::Serialize(CArchive &ar)
{
    if (ar.IsStoring())
        StoreContents(ar);
    else
        LoadContents(ar);
}

void CQuillestraDoc::StoreContents(CArchive &ar)
{
    // Every hazard's status date is written as text too: the locale is asked for once.
    const CLocaleScope locale;
    if (ar.GetFileName() != CHECKSUM_FILE_NAME) {
        // Both go into the new root the save is building: a failure here fails the whole save and
        // leaves the file on disk as it was.
        if (!m_summary->WriteToStorage(GetRootStorage()))
            throw CFileException(CFileException::genericException, ar.GetFileName(), CSummaryInfo::STREAM_NAME);
        if (!m_attachments.CommitToStorage(GetRootStorage()))
            throw CFileException(CFileException::genericException, ar.GetFileName(), CFileAttachmentInfo::STORAGE_NAME);
    }
    ar.WriteObject(m_root.get());
    ar.SerializeClass(RUNTIME_CLASS(CFileAttachments));
    m_attachments.Serialize(ar);

    CDeletedItemList deleted;
    deleted.CollectFromChecklist(GetDynamicChecklist());
    deleted.Serialize(ar);
    if (m_riskModel) {
        ar.SerializeClass(m_riskModel->GetRuntimeClass());
        m_riskModel->Serialize(ar);
    }
}

void CQuillestraDoc::LoadContents(CArchive &ar)
{
    // Replaced only now that the file has been read, so a file that cannot be read leaves the open
    // analysis as it was.
    m_contentReplaced = true;
    StartNewSummary();
    m_attachments.RemoveAll();
    if (m_riskModel)
        m_riskModel->Clear();
    CObjectVersions &versions = GetObjectVersions();
    try {
        m_root.reset();
        m_root = ReadOwnedObject<CAnalysisInfo>(ar);
        if (versions.CompareSchema(STRUCTURED_STORAGE, STRUCTURED_STORAGE_SCHEMA, true) >= 0) {
            if (!versions.IsLegacyMode())
                ar.SerializeClass(RUNTIME_CLASS(CFileAttachments));
            m_attachments.Serialize(ar);
            m_summary->ReadFromStorage(GetRootStorage());
            if (m_root)
                m_summary->KeepTitleFor(m_root->GetName());
        }
        CheckPostAssessment();

        CDeletedItemList deleted;
        try {
            deleted.Serialize(ar);
        } catch (const CArchiveException &) {
            deleted.RemoveAll();
        }
        LoadRiskModel(ar);
        // The checklist is settled and reloaded before the deletion marks are set in it.
        if (GetPromptService().HasVisibleMainWindow())
            SyncChecklistOnOpen(
                m_root ? m_root->GetChecklistName() : QString(), m_riskModel && m_riskModel->IsLoaded());
        if (m_root)
            GetDocumentServices().LoadActiveChecklist(m_root->GetApplication());
        deleted.ApplyToChecklist(GetDynamicChecklist());
        m_attachments.ExtractAll(GetRootStorage());
    } catch (const CObjectVersionException &) {
        // The load context recorded the refusal; OnOpenDocument ends the open.
    }
}

void CQuillestraDoc::LoadRiskModel(CArchive &ar)
{
    if (!m_riskModel)
        return;
    try {
        ar.SerializeClass(m_riskModel->GetRuntimeClass());
        m_riskModel->Serialize(ar);
    } catch (const CObjectVersionException &) {
        throw;
    } catch (const CException &) {
        // An unreadable system does not keep the analysis from opening: the empty one is filled
        // from the library when it becomes current.
        m_riskModel->Clear();
    }
}

// Hidden data of the assessment after risk reduction is shown for this document rather than kept
// out of sight.
void CQuillestraDoc::CheckPostAssessment()
{
    if (!m_root || GetSettingsStore().GetNumber(SETTING_SHOW_POST_ASSESSMENT) != 0)
        return;
    bool hasFinalLevels = false;
    ForEachHazard(*m_root, [&hasFinalLevels](CHazardInfo &hazard) {
        for (const qint32 level : hazard.m_finalLevels)
            hasFinalLevels = hasFinalLevels || level >= 0;
    });
    if (!hasFinalLevels)
        return;
    if (GetPromptService().HasVisibleMainWindow()
        && PromptMessage(IDS_SHOW_POST_ASSESSMENT, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            != PromptButtons::IDYES)
        return;
    const int show = 1;
    GetSettingsStore().SetValue(SETTING_SHOW_POST_ASSESSMENT, &show, nullptr, -1, true);
}

// Pictures and attachments

QString CQuillestraDoc::GetPictureName(int n) const
{
    return FillPrintfFields(u"%s%d.jpg"_s, {PICTURE_PREFIX, QString::number(n)});
}

int CQuillestraDoc::FindPicture(int n) const
{
    return m_attachments.FindAttachment(GetPictureName(n));
}

int CQuillestraDoc::NextFreePictureNumber(QString &name) const
{
    return ::NextFreePictureNumber(m_attachments, name);
}

bool CQuillestraDoc::GetAttachmentInfo(int index, SAttachmentFileInfo &info) const
{
    return m_attachments.GetFileInfo(index, info);
}

QString CQuillestraDoc::GetAttachmentTempPath(int index)
{
    return m_attachments.GetFilePath(GetRootStorage(), index);
}

bool CQuillestraDoc::AddAttachment(const QString &path, bool copy, const QString &displayName, bool cover)
{
    return m_attachments.AddFile(path, copy, displayName, cover);
}

bool CQuillestraDoc::RemoveAttachment(int index)
{
    m_attachments.Remove(index);
    return true;
}

bool CQuillestraDoc::SaveAttachmentAs(int index)
{
    return m_attachments.SaveAs(GetRootStorage(), index);
}

quint32 CQuillestraDoc::GetAttachmentsTotalSize() const
{
    quint32 total = 0;
    SAttachmentFileInfo info;
    for (int i = 0; i < GetAttachmentCount(); ++i) {
        if (GetAttachmentInfo(i, info))
            total += info.sizeLow;
    }
    return total;
}

const CQVInfo *CQuillestraDoc::GetAnalysisRoot() const
{
    return m_root.get();
}

int CQuillestraDoc::GetLeanDataConfig() const
{
    return m_root ? m_root->GetLeanDataConfig() : GetSettingsStore().GetNumber(SETTING_DEFAULT_LEAN_DATA_CONFIG);
}

int CQuillestraDoc::GetLeanDistanceUnits() const
{
    return m_root ? m_root->GetLeanDistanceUnits() : GetSettingsStore().GetNumber(SETTING_DEFAULT_LEAN_DISTANCE_UNITS);
}
