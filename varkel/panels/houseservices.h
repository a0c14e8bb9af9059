#pragma once
#include <vector>

#include "varkel/house/house.h"
#include "varkel/panels/calendarservice.h"
#include "varkel/panels/clockservice.h"
#include "varkel/panels/configversionservice.h"
#include "varkel/panels/historyservice.h"
#include "varkel/panels/housemodeservice.h"
#include "varkel/panels/messagingservice.h"
#include "varkel/panels/panelreportservice.h"
#include "varkel/panels/photoservice.h"
#include "varkel/panels/pictureservice.h"
#include "varkel/panels/servicestate.h"
#include "varkel/panels/weatherservice.h"
#include "varkel/panels/webservice.h"
#include "varkel/panels/workerpool.h"
#include "varkel/runtime/historylog.h"

class CClientServer;
class CPanelFolder;

// The controller's own services: the clock with the sun times, the configuration version, the
// house modes, the pictures by name, the weather, the calendar notes, the web tab's files, the
// panels' reports and the pages' histories, with the worker pool for their slow work and the state
// file they keep. Configured from the house file, then registered on the client server, which they
// outlive.
class CHouseServices {
public:
    explicit CHouseServices(const CPanelFolder& folder) : m_web(folder) {}
    // Closes the house's history.
    ~CHouseServices();
    CHouseServices(const CHouseServices&) = delete;
    CHouseServices& operator=(const CHouseServices&) = delete;
    // Opens the house's history (history.db under the root) too, before the house runs, so that
    // it keeps every component's first report.
    void Configure(const CHouse& house);
    void Register(CClientServer& server);
    // Every service, the worker pool first, in the order they are registered.
    std::vector<CPanelService*> Services();

    CWorkerPool& Workers() { return m_workers; }
    CServiceState& State() { return m_state; }
    const CClockService& Clock() const { return m_clock; }

private:
    CServiceState m_state;
    CClockService m_clock;
    CConfigVersionService m_configVersion;
    CHouseModeService m_houseModes{m_state};
    CPictureService m_pictures;
    CWeatherService m_weather{m_workers, m_clock};
    CCalendarService m_calendar{m_workers};
    CWebService m_web;
    CPanelReportService m_reports;
    CHistoryService m_histories{m_workers, CHistoryLog::Instance()};
    CMessagingService m_messaging{m_state, m_workers};
    CPhotoService m_photos{m_workers};
    // Last, so that it goes first: no work of a service runs once the services go.
    CWorkerPool m_workers;
};
