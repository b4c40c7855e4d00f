#include "app/ProgramServices.h"

#include "app/Logging.h"
#include "app/RecordClasses.h"

CProgramServices::CProgramServices()
    : m_previousSafetyRiskModels(InstallSafetyRiskModels(&m_safetyRiskModels))
    , m_installDocumentServices(&m_documentServices)
{
    // Names every record class, so that each is linked in and known to the archive.
    qCDebug(lcApp, "%d record classes", int(GetRecordClasses().size()));
}

CProgramServices::~CProgramServices()
{
    InstallSafetyRiskModels(m_previousSafetyRiskModels);
}

SStartupServices CProgramServices::Get()
{
    return {&m_reports,
        &m_gridKit,
        &m_compareViewer,
        &m_updates,
        &m_library,
        &m_riskSystems,
        &m_spelling,
        &m_documents,
        m_ui};
}
