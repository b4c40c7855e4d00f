#include "app/ProgramServices.h"

#include "app/Logging.h"
#include "app/RecordClasses.h"
#include "app/UnavailableServices.h"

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
    SStartupServices services = GetUnavailableServices();
    services.reportEngine = &m_reports;
    services.gridKit = &m_gridKit;
    services.compareViewer = &m_compareViewer;
    services.library = &m_library;
    services.riskSystems = &m_riskSystems;
    services.spelling = &m_spelling;
    services.updates = &m_updates;
    services.documents = &m_documents;
    if (m_ui)
        services.ui = m_ui;
    return services;
}
