// The station lists of the core's tuner server that tuners browse.
#include <map>
#include <mutex>

#include "varkel/audio/tunerserver.h"

namespace {

std::mutex g_mutex;
// By list (AM 0, FM 1, or a satellite band's status id), then by frequency or channel.
std::map<int, std::map<int, CQMString>> g_lists;

constexpr int kSatelliteList = 1000;

bool Step(int list, int value, bool next, CTunerStation* station) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_lists.find(list);
    if (found == g_lists.end()) return false;
    const std::map<int, CQMString>& stations = found->second;
    auto at = next ? stations.upper_bound(value) : stations.lower_bound(value);
    if (next) {
        if (at == stations.end()) return false;
    } else {
        if (at == stations.begin()) return false;
        --at;
    }
    if (station) *station = CTunerStation{at->second, at->first};
    return true;
}

void Add(int list, const CTunerStation& station) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lists[list][station.FrequencyX10] = station.Name;
}

int BandList(int fm) { return fm ? 1 : 0; }

}  // namespace

bool CTunerServer::NextStation(int fm, int value, CTunerStation* station) {
    return Step(BandList(fm), value, true, station);
}
bool CTunerServer::PrevStation(int fm, int value, CTunerStation* station) {
    return Step(BandList(fm), value, false, station);
}
void CTunerServer::AddStation(int fm, const CTunerStation& station) { Add(BandList(fm), station); }

bool CTunerServer::NextSatPreset(int status, int channel, CTunerStation* preset) {
    return Step(kSatelliteList + status, channel, true, preset);
}
bool CTunerServer::PrevSatPreset(int status, int channel, CTunerStation* preset) {
    return Step(kSatelliteList + status, channel, false, preset);
}
void CTunerServer::AddSatPreset(int status, const CTunerStation& preset) { Add(kSatelliteList + status, preset); }

void CTunerServer::ClearStations() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lists.clear();
}
