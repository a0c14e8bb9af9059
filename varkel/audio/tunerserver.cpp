#include "varkel/audio/tunerserver.h"

#include <map>
#include <mutex>

#include "varkel/audio/audiotuner.h"
#include "varkel/house/house.h"

namespace {
std::mutex g_mutex;
std::map<int, CQMString> g_xm, g_sirius, g_tv;
std::map<int, std::vector<CTunerServer::CGenre>> g_genres;

std::vector<CTunerServer::CGenre> Genres(int status) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_genres.find(status);
    return found == g_genres.end() ? std::vector<CTunerServer::CGenre>{} : found->second;
}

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
bool CTunerServer::TVStationByID(int id, CQMString* name) { return Lookup(g_tv, id, name); }
void CTunerServer::SetTVStation(int id, const CQMString& name) { Store(g_tv, id, name); }

std::vector<CTunerServer::CGenre> CTunerServer::XMGenreList() { return Genres(CAudioTuner::kStatusXM); }
std::vector<CTunerServer::CGenre> CTunerServer::SiriusGenreList() { return Genres(CAudioTuner::kStatusSirius); }

CQMString CTunerServer::SatelliteIconName(int status, int channel) {
    CQMString name;
    name.Format(status == CAudioTuner::kStatusSirius ? "SIRIUS%d" : "XM%d", channel);
    return name;
}

void CTunerServer::SetGenres(int status, std::vector<CGenre> genres) {
    for (const CGenre& genre : genres)
        for (const CTunerStation& channel : genre.Channels)
            (status == CAudioTuner::kStatusSirius ? SetSiriusStation : SetXMStation)(channel.FrequencyX10, channel.Name);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_genres[status] = std::move(genres);
}

void CTunerServer::TakeHouse(const CHouse& house) {
    for (const auto& [status, listed] : {std::pair{CAudioTuner::kStatusXM, &house.xmGenres},
                                         std::pair{CAudioTuner::kStatusSirius, &house.siriusGenres}}) {
        std::vector<CGenre> genres;
        for (const CHouseSatelliteGenre& genre : *listed) {
            CGenre made{CQMString(genre.name.c_str()), {}};
            for (const auto& [number, name] : genre.channels) made.Channels.push_back({CQMString(name.c_str()), number, 0, 0});
            genres.push_back(made);
        }
        SetGenres(status, std::move(genres));
    }
}

void CTunerServer::Clear() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_xm.clear();
        g_sirius.clear();
        g_tv.clear();
        g_genres.clear();
    }
    ClearStations();
}
