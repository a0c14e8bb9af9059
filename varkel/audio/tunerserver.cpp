#include "varkel/audio/tunerserver.h"

#include <map>
#include <mutex>

namespace {
std::mutex g_mutex;
std::map<int, CQMString> g_xm, g_sirius;

bool Lookup(const std::map<int, CQMString>& names, int channel, CQMString* name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = names.find(channel);
    if (found == names.end()) return false;
    if (name) *name = found->second;
    return true;
}

void Store(std::map<int, CQMString>& names, int channel, const CQMString& name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    names[channel] = name;
}
}  // namespace

bool CTunerServer::XMStationByStation(int channel, CQMString* name) { return Lookup(g_xm, channel, name); }
bool CTunerServer::SiriusStationByStation(int channel, CQMString* name) { return Lookup(g_sirius, channel, name); }
void CTunerServer::SetXMStation(int channel, const CQMString& name) { Store(g_xm, channel, name); }
void CTunerServer::SetSiriusStation(int channel, const CQMString& name) { Store(g_sirius, channel, name); }

void CTunerServer::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_xm.clear();
    g_sirius.clear();
    ClearStations();
}
