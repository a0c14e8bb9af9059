#include "drivers/requestdrv/sim/requestzones.h"

#include <algorithm>

namespace qmtest {

namespace {
constexpr char kEnd[] = "\xFF\xFB";
// The now-playing art path's header: its text starts at the fourth byte, as every text's does.
const std::string kArtPath("7\x01\x00", 3);
std::string Byte(int value) { return std::string(1, static_cast<char>(value & 0xFF)); }
}  // namespace

std::string RequestZones::Frame(const std::string& bytes) { return bytes + std::string(kEnd, 2); }

std::string RequestZones::ByteReport(int code, int value, int zoneByte) {
    return Frame("2\x11" + Byte(code) + Byte(value) + Byte(zoneByte));
}

std::string RequestZones::IntReport(int code, int value, int zoneByte) {
    const auto v = static_cast<std::uint32_t>(value);
    return Frame("2\x11" + Byte(code) + Byte(v) + Byte(v >> 8) + Byte(v >> 16) + Byte(v >> 24) + Byte(zoneByte));
}

std::string RequestZones::TextReport(const std::string& header, const std::string& text, int zoneByte) {
    return Frame(header + text + Byte(zoneByte));
}

std::string RequestZones::ArtPathReport(const std::string& path, int zoneByte) {
    return TextReport(kArtPath, path, zoneByte);
}

std::string RequestZones::PowerReport(int power, int volume, int zoneByte) {
    return Frame("6" + Byte(power) + Byte(power >> 8) + std::string(4, '\0') + Byte(volume) + Byte(zoneByte));
}

RequestZone* RequestZones::At(int zoneByte) {
    if (zoneByte < 0xF1 || zoneByte > 0xF4) return nullptr;
    return &m_zones[static_cast<std::size_t>(zoneByte - 0xF1)];
}

RequestZone RequestZones::Zone(int zoneByte) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const RequestZone* zone = At(zoneByte);
    return zone ? *zone : RequestZone{};
}

void RequestZones::SetZone(int zoneByte, const RequestZone& zone) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (RequestZone* at = At(zoneByte)) *at = zone;
}

std::vector<std::string> RequestZones::Log() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

std::vector<std::string> RequestZones::ZoneLog(int zoneByte) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const std::string& record : m_log)
        if (record.size() >= 3 && record.compare(record.size() - 2, 2, kEnd, 2) == 0 &&
            static_cast<std::uint8_t>(record[record.size() - 3]) == zoneByte)
            out.push_back(record);
    return out;
}

std::string RequestZones::Report(int zoneByte) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return ReportLocked(zoneByte);
}

std::string RequestZones::ReportLocked(int zoneByte) {
    const RequestZone* zone = At(zoneByte);
    if (!zone) return {};
    return ByteReport(0x05, zone->transport, zoneByte) + ByteReport(0x02, zone->shuffle ? 1 : 0, zoneByte) +
           ByteReport(0x03, zone->repeat, zoneByte) + IntReport(0x07, zone->length, zoneByte) +
           IntReport(0x06, zone->elapsed, zoneByte) + IntReport(0x12, static_cast<int>(zone->queue.size()), zoneByte) +
           IntReport(0x10, zone->position, zoneByte) +
           ArtPathReport("type0=id&value0=" + std::to_string(zone->songId), zoneByte) +
           PowerReport(100, zone->volume, zoneByte);
}

void RequestZones::Queue(int zone, const std::vector<int>& ids, bool play) {
    std::lock_guard<std::mutex> lock(m_mutex);
    RequestZone* at = At(0xF0 + zone);
    if (!at) return;
    if (play) at->queue.clear();
    at->queue.insert(at->queue.end(), ids.begin(), ids.end());
    if (play || at->position == 0) at->position = at->queue.empty() ? 0 : 1;
    if (play && !at->queue.empty()) at->transport = RequestZone::kPlaying;
    at->songId = at->position ? at->queue[static_cast<std::size_t>(at->position - 1)] : 0;
}

bool RequestZones::Remove(int zone, int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    RequestZone* at = At(0xF0 + zone);
    if (!at) return false;
    const auto found = std::find(at->queue.begin(), at->queue.end(), id);
    if (found == at->queue.end()) return false;
    at->queue.erase(found);
    at->position = std::min(at->position, static_cast<int>(at->queue.size()));
    return true;
}

bool RequestZones::Transport(int zone, const std::string& command) {
    std::lock_guard<std::mutex> lock(m_mutex);
    RequestZone* at = At(0xF0 + zone);
    if (!at) return false;
    if (command == "stop") {
        at->transport = RequestZone::kStopped;
    } else if (command == "pause") {
        at->transport = at->transport == RequestZone::kPlaying ? RequestZone::kPaused : RequestZone::kPlaying;
    } else {
        return false;
    }
    return true;
}

// Records end with the zone byte and 0xFF 0xFB; the greeting "_" code has no zone.
std::string RequestZones::Take(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
    std::string answer;
    for (;;) {
        std::string record;
        if (m_pending.size() >= 2 && m_pending[0] == '_') {
            record = m_pending.substr(0, 2);
        } else {
            const std::size_t end = m_pending.find(std::string(kEnd, 2));
            if (end == std::string::npos) break;
            record = m_pending.substr(0, end + 2);
        }
        m_pending.erase(0, record.size());
        m_log.push_back(record);
        Apply(record);
        if (record.size() < 4 || record[0] == '_') continue;
        const int zoneByte = static_cast<std::uint8_t>(record[record.size() - 3]);
        RequestZone* zone = At(zoneByte);
        if (!zone || record[0] == '3' || record[0] == 'G') continue;
        if (stopAfterCommand) zone->transport = RequestZone::kStopped;
        if (reportAfterCommand) answer += ReportLocked(zoneByte);
    }
    return answer;
}

void RequestZones::Apply(const std::string& record) {
    if (record.size() < 5) return;
    RequestZone* zone = At(static_cast<std::uint8_t>(record[record.size() - 3]));
    if (!zone) return;
    const int code = static_cast<std::uint8_t>(record[1]);
    const int size = static_cast<int>(zone->queue.size());
    const auto moveTo = [&](int position) {
        zone->position = std::clamp(position, size ? 1 : 0, size);
        zone->songId = zone->position ? zone->queue[static_cast<std::size_t>(zone->position - 1)] : 0;
        zone->elapsed = 0;
    };
    switch (record[0]) {
        case '0':
            switch (code) {
                case 0x0E: zone->transport = RequestZone::kStopped; break;
                case 0x84: zone->transport = RequestZone::kPaused; break;
                case 0x81:
                case 0x8C: zone->transport = RequestZone::kPlaying; break;
                case 0x89: moveTo(zone->position + 1); break;
                case 0x87: moveTo(zone->position - 1); break;
                case 0xA0:
                    zone->queue.clear();
                    zone->transport = RequestZone::kStopped;
                    moveTo(0);
                    break;
                case 0x7F:
                case 0x85: zone->shuffle = true; break;
                case 0x82: zone->shuffle = false; break;
                case 0x86: zone->repeat = 1; break;
                case 0x83: zone->repeat = 0; break;
                case 0x22: zone->cursor = zone->position; break;
                case 0x8D:
                    moveTo(zone->cursor);
                    zone->transport = RequestZone::kPlaying;
                    break;
                default: break;  // the list screens (0x20 artists, 0x21 albums, 0x16 enter)
            }
            break;
        case 'F': zone->cursor += code; break;
        case 'E': zone->cursor -= code; break;
        case 'I': zone->volume = code; break;
        case 'M': {
            // "M", the path's length, the path, the zone byte and the end.
            const std::size_t n = static_cast<std::uint8_t>(record[1]);
            if (2 + n + 3 == record.size()) zone->file = record.substr(2, n);
            break;
        }
        default: break;
    }
}

}  // namespace qmtest
