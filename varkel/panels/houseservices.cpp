/*
 * Sets up the controller's services from the house file and hands them to the client server in a
 * fixed order.
 */
#include "varkel/panels/houseservices.h"

#include "platform/rootfolder.h"
#include "varkel/panels/clientserver.h"

CHouseServices::~CHouseServices() { CHistoryLog::Instance().Close(); }

void CHouseServices::Configure(const CHouse& house) {
    // Must come before the house modes are configured, since they read their saved mode from this
    // state.
    m_state.Load();
    m_clock.Configure(house.location);
    m_houseModes.Configure(house.houseModes);
    m_weather.Configure(house.weather);
    m_calendar.Configure();
    m_messaging.Configure(house.messaging);
    m_photos.Configure(house.photoFolder);
    CHistoryLog::Instance().Open(platform::MapPath(u"\\history.db").string(), house.historyDays);
}

// These pointers refer to members, so they are valid only while this object lives.
std::vector<CPanelService*> CHouseServices::Services() { return {&m_workers, &m_clock, &m_configVersion, &m_houseModes, &m_pictures, &m_weather, &m_calendar, &m_web, &m_reports, &m_histories, &m_messaging, &m_photos}; }

void CHouseServices::Register(CClientServer& server) {
    for (CPanelService* service : Services()) server.AddService(*service);
}
