// The receiver's packets: status (inputs, volumes, tone), flags (power, mutes) and text (two
// lines of 20 characters: the tuner's or the source's line, then the listen mode).
#include <algorithm>
#include <cstring>
#include <string>

#include "drivers/lexicondrv/lexicon.h"
#include "drivers/lexicondrv/lexiconinputs.h"
#include "drivers/lexicondrv/lexicontuner.h"

namespace {

constexpr int kLine = 20;

// The input a status code names for the zone, or -1.
int InputOfCode(int zoneIndex, std::uint8_t code) {
    // The main zone accepts either of two codes for an input, zone 2 just one. The first matching
    // row wins, and its index is also the number handed to Source().
    for (int i = 0; i < CLexicon::kSources; ++i) {
        const CLexiconInput& input = kLexiconInputs[i];
        if (zoneIndex == 0 ? code == input.reportedMain || code == input.reportedMainAlso : code == input.reportedZone2)
            return i;
    }
    return -1;
}

// The receiver's volume scale is doubled above 80; what it reports past 90 is still 100 %.
int VolumePercent(std::uint8_t value) { return std::clamp(value > 80 ? 2 * value - 80 : int{value}, 0, 100); }

// Line n (0 or 1) of a text packet, as far as the packet holds it.
std::string TextLine(const std::uint8_t* packet, int count, int n) {
    const int from = 3 + n * kLine;
    const int length = std::clamp(count - from, 0, kLine);
    // The min keeps the pointer inside the packet, or at its end, when the packet stops before
    // this line.
    std::string line(reinterpret_cast<const char*>(packet + std::min(from, count)), static_cast<std::size_t>(length));
    line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
    return line;
}

// The size test must come first: compare throws when the position lies past the end of a short
// line.
bool At(const std::string& line, std::size_t position, const char* text) {
    const std::size_t length = std::strlen(text);
    return line.size() >= position + length && line.compare(position, length, text) == 0;
}

}  // namespace

// The count includes the three header bytes. A status or flags packet with too few data bytes is
// dropped before its handler reads a fixed offset, while a text packet may be short because
// TextLine cuts to what is there.
void CLexicon::ProcessMessage(const std::uint8_t* packet, int count) {
    if (!packet || count < 3) return;
    const int n = count - 3;
    switch (packet[1]) {
        case kStatus:
            if (n >= 6) OnStatus(packet + 3);
            break;
        case kFlags:
            if (n >= 1) OnFlags(packet[3]);
            break;
        case kText:
            OnText(packet, count);
            break;
        default:
            break;
    }
}

void CLexicon::OnStatus(const std::uint8_t* data) {
    OnZoneStatus(0, data[0], data[2]);
    OnTone(0, data[4], &m_nLastBass);
    OnTone(1, data[5], &m_nLastTreble);
    OnZoneStatus(1, data[1], data[3]);
}

void CLexicon::OnZoneStatus(int index, std::uint8_t code, std::uint8_t volume) {
    CAudioZone* zone = Zone(index);
    const bool main = index == 0;
    if (code == kLexiconZoneOff) {
        Trace(main ? ". main zone Off" : ". zone2 Off");
        zone->RegisterIsOn(0, 0);
    } else if (const int input = InputOfCode(index, code); input >= 0) {
        Trace(main ? ". main zone: %s" : ". zone2 src: %s", kLexiconInputs[input].name);
        // A zone is switched on here only once a flags packet has set m_bPower; without it the
        // source is still registered, but the zone's on state stays as it was.
        if (m_bPower && !zone->IsOn()) zone->RegisterIsOn(1, 1);
        const int id = Source(input)->ID();
        if (id != zone->ActiveSourceID()) zone->RegisterCurrentSource(id);
    } else {
        // A code that is neither off nor in the table clears the current source.
        zone->RegisterCurrentSource(-1);
    }
    // Raw 80 stays 80 and raw 85 becomes 2 * 85 - 80 = 90; raw 95 would give 110 and is cut to
    // 100.
    const int percent = VolumePercent(volume);
    if (percent != zone->RegisteredVolume()) Trace(main ? ". main Volume: %d" : ". Zone2 Volume: %d", percent);
    // During the hold time the reported level is traced but not registered, so the zone keeps the
    // volume it has.
    if (m_volumeTimer.Elapsed() > kVolumeHoldMs) zone->RegisterVolume(percent);
}

// Step 6 becomes 8 * 6 + 2 = 50 %, step 0 becomes 2 % and step 12 becomes 98 %. The last step is
// stored only when a report is accepted, so one ignored during the hold time still counts as a
// change when it is repeated later.
void CLexicon::OnTone(int attribute, std::uint8_t step, int* lastStep) {
    const int percent = 8 * step + 2;
    Trace(attribute == 0 ? ". Bass: %d (%d)" : ". Treble: %d (%d)", percent, int{step});
    if (m_toneTimer.Elapsed() <= kToneHoldMs || step == *lastStep) return;
    Zone(0)->SoundAttrib(attribute, percent);
    BroadcastZoneSoundAttribs(Zone(0), nullptr);
    *lastStep = step;
}

// Flags 0xC0, for example, mean power on with the main zone muted and zone 2 not.
void CLexicon::OnFlags(std::uint8_t flags) {
    const int power = (flags & 0x80) ? 1 : 0;
    const int mutes[] = {(flags & 0x40) ? 1 : 0, (flags & 0x20) ? 1 : 0};
    const char* traces[][2] = {{". Mute OFF", ". Mute ON"}, {". Z2 Mute OFF", ". Z2 Mute ON"}};
    for (int i = 0; i < 2; ++i) {
        if (mutes[i] == Zone(i)->MuteState()) continue;
        Trace("%s", traces[i][mutes[i]]);
        Zone(i)->RegisterMute(mutes[i]);
    }
    if (!power) {
        Trace(". Standby Mode");
        Zone(0)->RegisterIsOn(0, 0);
        Zone(1)->RegisterIsOn(0, 0);
    } else if (!m_bPower) {
        Trace(". Lexicon Power On");
        // Sent only on the change from standby to on. m_bPower is set right after, so the flags
        // that answer this query do not queue another one.
        QueueCommand(CLexiconCommand::Short(0x81));
    }
    m_bPower = power;
}

void CLexicon::OnText(const std::uint8_t* packet, int count) {
    const std::string first = TextLine(packet, count, 0);
    const std::string second = TextLine(packet, count, 1);
    Trace(". meta: %s", first.c_str());
    std::memset(m_secondLine, 0, sizeof m_secondLine);
    // A line has at most 20 characters and the array 21 zeroed bytes, so the copy always ends in a
    // zero.
    std::memcpy(m_secondLine, second.data(), second.size());
    Trace(". meta: %s", m_secondLine);
    if (CLexiconTuner* tuner = m_pTuner) tuner->ProcessMessage(packet, count);
    int mode = -1;
    // The channel test starts at column 1, so "2-CH STEREO" matches whatever its digit is. An
    // unknown name leaves the mode attribute as it was, though the broadcast below still goes out.
    if (At(second, 0, "LOGIC")) mode = 0;
    else if (At(second, 1, "-CH ")) mode = 1;
    else if (At(second, 0, "DOLBY")) mode = 2;
    else if (At(second, 0, "NEO:6")) mode = 3;
    else if (At(second, 0, "HALL")) mode = 4;
    if (mode >= 0) Zone(0)->SoundAttrib(2, mode);
    m_nBaseSettings[3] = 1;
    BroadcastZoneSoundAttribs(Zone(0), nullptr);
}
