/*
 * Plays the device's end of the serial line. Receive cuts the arriving bytes into commands,
 * records each one, runs it through Handle against the zone and tuner state, and appends the
 * answer to m_output; Due settles a finished seek and hands that output out, whole or one piece a
 * call. Report and SendRaw write straight to the wire, so neither silence nor the piece size
 * affects them. m_mutex guards the state these paths share with the test's own calls, and it is
 * not held while m_wire.Send runs.
 */
#include "drivers/sherbourndrv/sim/pt7010asimulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/clock.h"

namespace qmtest {
namespace {

constexpr char kStart = '@';

// The inputs: Main Zone select code, Zone 2 select code (empty: none), status digit.
struct Input {
    const char* main;
    const char* zone2;
    char digit;
};
constexpr Input kInputs[] = {
    {"119", "13D", '2'}, {"117", "13B", '9'}, {"116", "13A", '8'}, {"11A", "13E", '7'}, {"11C", "13G", '6'},
    {"11B", "13F", '5'}, {"114", "138", '0'}, {"118", "13C", '3'}, {"115", "139", '1'}, {"133", "", '4'},
};

// Codes the device takes and answers with the same code: listen modes, DSP, tone and menu keys.
const std::vector<std::string> kEchoed = {
    "11E", "11F", "11K", "134", "13H", "13J", "14P", "14Q", "14R", "14S", "14T", "14U", "14V", "14W", "14X", "13K",
    "13L", "11D", "13W", "11s", "11u", "11v", "11x", "141", "142", "143", "144", "145", "146", "147",
};

const int kFmStations[] = {8810, 9550, 10110, 10790};
const int kAmStations[] = {550, 1010, 1500};

// The signed difference keeps the test right when the 32-bit tick count wraps: due 0xFFFFFFF0 and
// now 0x10 differ by 32, so it is due. This holds while the two lie less than 2^31 ms apart.
bool IsDue(std::uint32_t due, std::uint32_t now) { return static_cast<std::int32_t>(now - due) >= 0; }

// True for empty text, so a command without an argument passes the check in Handle.
bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Stations must be listed in ascending order, since the first match in the direction of travel
// wins. The comparison is strict, so a tuned station is never its own successor, and the search
// wraps at the ends: up from 10110 gives 10790, up from 10790 gives 8810.
template <std::size_t N>
int NextStation(const int (&stations)[N], int now, bool up) {
    if (up) {
        for (int station : stations)
            if (station > now) return station;
        return stations[0];
    }
    for (std::size_t i = N; i-- > 0;)
        if (stations[i] < now) return stations[i];
    return stations[N - 1];
}

}  // namespace

Pt7010aSimulator::Pt7010aSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

Pt7010aSimulator::~Pt7010aSimulator() = default;

void Pt7010aSimulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

void Pt7010aSimulator::SetPieces(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nPieces = bytes;
}

void Pt7010aSimulator::SetSeekTime(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nSeekTime = ms;
}

void Pt7010aSimulator::Report(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += kStart + text;
    m_wire.Send(bytes);
}

void Pt7010aSimulator::SendRaw(const std::string& bytes) { m_wire.Send(bytes); }

// The state changes under the lock, but the report goes out after the inner scope has released it,
// so the wire is not called with m_mutex held.
void Pt7010aSimulator::FrontPanelMute(int zone, bool mute) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_zones[zone].mute = mute;
    }
    // Indexed by zone, then by the new mute state: muting the Main Zone reports "11Q", unmuting it
    // "11R".
    static const char* kCodes[2][2] = {{"11R", "11Q"}, {"13S", "13R"}};
    Report({kCodes[zone][mute ? 1 : 0]});
}

std::vector<std::string> Pt7010aSimulator::Commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::size_t Pt7010aSimulator::Count(const std::string& command) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<std::size_t>(std::count(m_commands.begin(), m_commands.end(), command));
}

// The count runs from the simulator's construction, not from this call. It returns false when the
// real time runs out first. Due raises m_nSettled once the output is drained, so a command whose
// answer is still going out in pieces does not count yet.
bool Pt7010aSimulator::WaitForCommands(std::size_t count, int realMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_settled.wait_for(lock, std::chrono::milliseconds(realMs), [&] { return m_nSettled >= count; });
}

Pt7010aSimulator::Zone Pt7010aSimulator::ZoneState(int zone) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_zones[zone];
}

void Pt7010aSimulator::SetZone(int zone, const Zone& state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zones[zone] = state;
}

Pt7010aSimulator::Tuner Pt7010aSimulator::TunerState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tuner;
}

bool Pt7010aSimulator::Seeking() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bSeeking;
}

// An unmuted Main Zone that is on, with input '0' and volume 960, gives
// "@14M01000000000000000960", 24 bytes with the start byte.
std::string Pt7010aSimulator::StatusMessage(int zone, const Zone& state) {
    char text[32];
    std::snprintf(text, sizeof text, "@14%c0%c%c%c00000000%08d", zone == 0 ? 'M' : 'N', state.on ? '1' : '0',
                  state.mute ? '1' : '0', state.input, state.volume);
    return text;
}

// FM 10110 gives "@14JF010110" and AM 1010 gives "@14JA001010", eleven bytes each.
std::string Pt7010aSimulator::TunerReport(const Tuner& tuner) {
    char text[16];
    std::snprintf(text, sizeof text, "@14J%c0%05d", tuner.band, tuner.band == 'F' ? tuner.fm : tuner.am);
    return text;
}

std::size_t Pt7010aSimulator::ArgumentLength(const std::string& code) {
    if (code == "11U" || code == "13V") return 2;
    if (code == "127") return 5;
    if (code == "128") return 4;
    return 0;
}

// Returns nothing itself, because the answers leave through Due. A command is recorded before it
// is handled, so unknown and unanswered ones show up in Commands as well.
std::string Pt7010aSimulator::Receive(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (char c : bytes) {
        // A start byte drops whatever was still incomplete and begins a new command.
        if (c == kStart) {
            m_partial.assign(1, c);
            continue;
        }
        if (m_partial.empty()) continue;  // noise between messages
        m_partial.push_back(c);
        // The size test comes first, so the code is looked up only once its three characters are
        // there. "@11U45" is whole at six bytes, "@112" at four.
        if (m_partial.size() < 4 || m_partial.size() < 4 + ArgumentLength(m_partial.substr(1, 3))) continue;
        const std::string command = m_partial.substr(1);
        m_partial.clear();
        m_commands.push_back(command);
        const std::string answer = Handle(command);
        if (!m_bSilent) m_output += answer;
    }
    return {};
}

std::string Pt7010aSimulator::Due() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Settled before the output is cut, so the seek's report can leave on this same call.
    if (m_bSeeking && IsDue(m_nSeekDue, platform::TickCount())) SettleSeek();
    // With a piece size of 5, a 24-byte status message leaves as 5, 5, 5, 5 and 4 bytes.
    const std::size_t n = m_nPieces ? std::min(m_nPieces, m_output.size()) : m_output.size();
    std::string out = m_output.substr(0, n);
    m_output.erase(0, n);
    // Commands count as settled when nothing is left to send. A silent device has no output, so
    // its commands settle here too.
    if (m_output.empty() && m_nSettled != m_commands.size()) {
        m_nSettled = m_commands.size();
        m_settled.notify_all();
    }
    return out;
}

// Runs with m_mutex held by Due. The station moves even when the device is silent; just the report
// is left out.
void Pt7010aSimulator::SettleSeek() {
    m_bSeeking = false;
    if (m_tuner.band == 'F') m_tuner.fm = NextStation(kFmStations, m_tuner.fm, m_bSeekUp);
    else m_tuner.am = NextStation(kAmStations, m_tuner.am, m_bSeekUp);
    if (!m_bSilent) m_output += TunerReport(m_tuner);
}

// Runs with m_mutex held by Receive, which also ensures the three code characters that the substr
// calls rely on. An empty result means no answer.
std::string Pt7010aSimulator::Handle(const std::string& command) {
    const std::string code = command.substr(0, 3);
    const std::string digits = command.substr(3);
    const std::string echo = std::string(1, kStart) + code;
    if (!AllDigits(digits)) return {};
    if (code == "112" || code == "113" || code == "13N" || code == "13P") {
        // The code's second character tells the zones apart: "112" and "113" are the Main Zone,
        // "13N" and "13P" Zone 2.
        m_zones[code[0] == '1' && code[1] == '1' ? 0 : 1].on = code == "112" || code == "13N";
        return echo;
    }
    if (code == "11U" || code == "13V") {
        const int zone = code == "11U" ? 0 : 1;
        // The state holds device units while the answer repeats the percentage digits: "11U45"
        // stores (45 * 48 + 4) / 5 = 432 and answers "@14K45".
        m_zones[zone].volume = Units(std::atoi(digits.c_str()));
        return std::string(1, kStart) + (zone == 0 ? "14K" : "14L") + digits;
    }
    if (code == "14M" || code == "14N") return StatusMessage(code == "14M" ? 0 : 1, m_zones[code == "14M" ? 0 : 1]);
    if (code == "14J") return TunerReport(m_tuner);
    if (code == "11y" || code == "11z") {
        m_bSeeking = false;
        m_tuner.band = code == "11y" ? 'A' : 'F';
        return echo;
    }
    if (code == "123" || code == "124") {
        // A second seek restarts the time with its own direction; a band or tune command cancels a
        // seek under way.
        m_bSeeking = true;
        m_bSeekUp = code == "123";
        m_nSeekDue = platform::TickCount() + m_nSeekTime;
        return echo;
    }
    if (code == "127" || code == "128") {
        m_bSeeking = false;
        m_tuner.band = code == "127" ? 'F' : 'A';
        (code == "127" ? m_tuner.fm : m_tuner.am) = std::atoi(digits.c_str());
        return TunerReport(m_tuner);
    }
    if (std::find(kEchoed.begin(), kEchoed.end(), code) != kEchoed.end()) return echo;
    return Select(code);
}

std::string Pt7010aSimulator::Select(const std::string& code) {
    for (const Input& input : kInputs) {
        const int zone = code == input.main ? 0 : code == input.zone2 ? 1 : -1;
        if (zone < 0) continue;
        // Selecting an input also turns the zone on, without a power command.
        m_zones[zone].on = true;
        m_zones[zone].input = input.digit;
        return std::string(1, kStart) + code;
    }
    return {};
}

}  // namespace qmtest
