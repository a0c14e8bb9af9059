// The core's favourites that tuners browse and panels list.
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "common/qmfile.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/system/system.h"

namespace {

std::mutex g_mutex;
// By list (AM 0, FM 1, or a satellite band's status id), in frequency (channel) order.
std::map<int, std::vector<CTunerStation>> g_lists;
int g_nNextID = 1;

constexpr int kAM = 0;
constexpr int kFM = 1;
// Saved lists beyond this many stations are damaged.
constexpr int kMaxStations = 10000;

bool IsSatelliteList(int list) { return list == CAudioTuner::kStatusXM || list == CAudioTuner::kStatusSirius; }
bool Before(const CTunerStation& a, const CTunerStation& b) {
    return a.FrequencyX10 != b.FrequencyX10 ? a.FrequencyX10 < b.FrequencyX10 : a.SubChannel < b.SubChannel;
}

bool Step(int list, int value, bool next, CTunerStation* station) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::vector<CTunerStation>& stations = g_lists[list];
    const CTunerStation* found = nullptr;
    for (const CTunerStation& s : stations) {
        if (next && s.FrequencyX10 > value) { found = &s; break; }
        if (!next && s.FrequencyX10 < value) found = &s;
    }
    if (!found) return false;
    if (station) *station = *found;
    return true;
}

int AddLocked(int list, CTunerStation station) {
    std::vector<CTunerStation>& stations = g_lists[list];
    for (const CTunerStation& s : stations)
        if (s.FrequencyX10 == station.FrequencyX10 && s.SubChannel == station.SubChannel) return s.ID;
    if (station.ID <= 0) station.ID = g_nNextID;
    g_nNextID = std::max(g_nNextID, station.ID + 1);
    stations.insert(std::upper_bound(stations.begin(), stations.end(), station, Before), station);
    return station.ID;
}

int Add(int list, const CTunerStation& station) {
    int id;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        id = AddLocked(list, station);
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return id;
}

bool Remove(int id, bool satellite) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        bool removed = false;
        for (auto& [list, stations] : g_lists)
            if (IsSatelliteList(list) == satellite)
                removed |= std::erase_if(stations, [&](const CTunerStation& s) { return s.ID == id; }) > 0;
        if (!removed) return false;
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return true;
}

// The tuner's FM station in MHz x 10 with its sub-channel.
CTunerStation FmStation(CAudioTuner& tuner) {
    const int kHz = tunerunits::ToKHz(tuner.m_nFMFreq);
    return CTunerStation{CQMString(), kHz / 100, kHz / 10 % 10, 0};
}

CQMString Named(const CQMString& station, const char* format, double value, int second = 0) {
    if (!station.IsEmpty()) return station;
    char text[32];
    std::snprintf(text, sizeof text, format, value, second);
    return CQMString(text);
}

}  // namespace

bool CTunerServer::NextStation(int fm, int value, CTunerStation* station) { return Step(fm ? kFM : kAM, value, true, station); }
bool CTunerServer::PrevStation(int fm, int value, CTunerStation* station) { return Step(fm ? kFM : kAM, value, false, station); }
int CTunerServer::AddStation(int fm, const CTunerStation& station) { return Add(fm ? kFM : kAM, station); }
bool CTunerServer::NextSatPreset(int status, int channel, CTunerStation* preset) { return Step(status, channel, true, preset); }
bool CTunerServer::PrevSatPreset(int status, int channel, CTunerStation* preset) { return Step(status, channel, false, preset); }
int CTunerServer::AddSatPreset(int status, const CTunerStation& preset) { return Add(status, preset); }

void CTunerServer::ClearStations() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lists.clear();
    g_nNextID = 1;
}

int CTunerServer::AddNewStation(CAudioTuner* tuner) {
    if (!tuner) return 0;
    if (tuner->IsBandAM()) {
        if (tuner->m_nAMFreq <= 0) return 0;
        const int am = tuner->m_nAMFreq;
        return AddStation(0, CTunerStation{Named(tuner->m_strStation, "%.0f AM", am / 10.0), am, 0, 0});
    }
    if (!tuner->IsBandFM() || tuner->m_nFMFreq <= 0) return 0;
    CTunerStation station = FmStation(*tuner);
    station.Name = station.SubChannel ? Named(tuner->m_strStation, "%.1f-%d FM", station.FrequencyX10 / 10.0, station.SubChannel)
                                      : Named(tuner->m_strStation, "%.1f FM", station.FrequencyX10 / 10.0);
    return AddStation(1, station);
}

int CTunerServer::AddNewSatPreset(CAudioTuner* tuner) {
    if (!tuner || tuner->m_nChannel <= 0) return 0;
    const int channel = tuner->m_nChannel;
    return AddSatPreset(tuner->SatelliteStatus(),
                        CTunerStation{Named(tuner->m_strStation, "Channel %.0f", channel), channel, 0, 0});
}

bool CTunerServer::DeleteStation(int id) { return Remove(id, false); }
bool CTunerServer::DeleteSatPreset(int id) { return Remove(id, true); }

bool CTunerServer::RenameStation(int id, const CQMString& name) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        CTunerStation* found = nullptr;
        for (auto& [list, stations] : g_lists)
            for (CTunerStation& s : stations)
                if (s.ID == id) found = &s;
        if (!found) return false;
        found->Name = name;
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return true;
}

bool CTunerServer::StationByID(int id, int* list, CTunerStation* station) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const auto& [number, stations] : g_lists)
        for (const CTunerStation& s : stations)
            if (s.ID == id) {
                if (list) *list = number;
                if (station) *station = s;
                return true;
            }
    return false;
}

int CTunerServer::FindFavorite(CAudioTuner* tuner) {
    if (!tuner) return -1;
    int list = kAM;
    CTunerStation playing{CQMString(), tuner->m_nAMFreq, 0, 0};
    if (tuner->IsBandFM()) {
        list = kFM;
        playing = FmStation(*tuner);
    } else if (tuner->IsBandSAT()) {
        list = tuner->SatelliteStatus();
        playing.FrequencyX10 = tuner->m_nChannel;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const CTunerStation& s : g_lists[list])
        if (s.FrequencyX10 == playing.FrequencyX10 && s.SubChannel == playing.SubChannel) return s.ID;
    return -1;
}

std::vector<CTunerStation> CTunerServer::Favorites(int satelliteStatus) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (satelliteStatus) return g_lists[satelliteStatus];
    std::vector<CTunerStation> both = g_lists[kAM];
    both.insert(both.end(), g_lists[kFM].begin(), g_lists[kFM].end());
    return both;
}

bool CTunerServer::HasData() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::any_of(g_lists.begin(), g_lists.end(), [](const auto& entry) { return !entry.second.empty(); });
}

// Per list: its number, the count, then each station's id, name, frequency and sub-channel.
int CTunerServer::WriteData(CQMFile* file) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!file->WriteInt(static_cast<std::int32_t>(g_lists.size()))) return 0;
    for (const auto& [list, stations] : g_lists) {
        if (!file->WriteInt(list) || !file->WriteInt(static_cast<std::int32_t>(stations.size()))) return 0;
        for (const CTunerStation& s : stations)
            if (!file->WriteInt(s.ID) || !file->WriteString(s.Name) || !file->WriteInt(s.FrequencyX10) ||
                !file->WriteInt(s.SubChannel))
                return 0;
    }
    return 1;
}

// A damaged record leaves the lists as they were.
int CTunerServer::ReadData(CQMFile* file) {
    std::map<int, std::vector<CTunerStation>> lists;
    std::int32_t count = 0;
    if (!file->ReadInt(count) || count < 0 || count > kMaxStations) return 0;
    for (std::int32_t l = 0; l < count; ++l) {
        std::int32_t list = 0, n = 0;
        if (!file->ReadInt(list) || !file->ReadInt(n) || n < 0 || n > kMaxStations) return 0;
        for (std::int32_t i = 0; i < n; ++i) {
            CTunerStation s;
            std::int32_t id = 0, frequency = 0, sub = 0;
            if (!file->ReadInt(id) || !file->ReadString(s.Name) || !file->ReadInt(frequency) || !file->ReadInt(sub) || id <= 0)
                return 0;
            s.ID = id;
            s.FrequencyX10 = frequency;
            s.SubChannel = sub;
            lists[list].push_back(s);
        }
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lists.clear();
    for (auto& [list, stations] : lists)
        for (CTunerStation& s : stations) AddLocked(list, s);
    return 1;
}
