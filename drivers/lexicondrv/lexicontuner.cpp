/*
 * Turns tuner requests into packets for the receiver's command queue and reads the frequency and
 * tuning mode back from its text packets. Requests do nothing useful without a linked controller,
 * since SendPacket then drops the packet. Seeking is tracked by a flag and a timer: a seek starts
 * both, each valid frequency line restarts the timer, and the idle call clears the flag once the
 * lines stop coming. Whether the receiver tunes automatically is learnt only from its text, and it
 * decides if a stop command must accompany a band change or a direct tune.
 */
#include "drivers/lexicondrv/lexicontuner.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drivers/lexicondrv/lexicon.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kLine = 20;
constexpr std::uint8_t kFMBand = 0x12;
constexpr std::uint8_t kAMBand = 0x13;
constexpr std::uint8_t kSeekStart = 0x16;
constexpr std::uint8_t kStop = 0x17;
constexpr int kSeekStartGapMs = 200;
constexpr int kStopBeforeTuneGapMs = 300;
// The FM band in 0.1 MHz; the receiver tunes the odd steps only.
constexpr int kFMLowest = 875;
constexpr int kFMHighest = 1079;
// Splits the two scales of TuneTo: below it a frequency is FM in 0.1 MHz (1011 is 101.1 MHz), from
// it on AM in 0.1 kHz (10100 is 1010 kHz).
constexpr int kFMLimit = 1100;
// Beyond any band: a report past it is garbage.
constexpr int kMaxReported = 100000;

}  // namespace

CLexiconTuner::CLexiconTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CLexiconTuner::~CLexiconTuner() {
    // The receiver holds a pointer to this tuner for forwarding text, so it must be told before
    // the object goes.
    if (CLexicon* controller = m_pController) controller->ForgetTuner(this);
}

int CLexiconTuner::ReadData(CQMFile* file, int version) { return CAudioTuner::ReadData(file, version); }

int CLexiconTuner::WriteData(CQMFile* file, int version) { return CAudioTuner::WriteData(file, version); }

void CLexiconTuner::OnComponentIdle() {
    CAudioTuner::OnComponentIdle();
    // The timer runs from the seek's start or the latest frequency line, so a seek counts as over
    // after 750 ms without a new frequency.
    if (m_bSeeking && m_timer.Elapsed() > kSeekEndMs) m_bSeeking = 0;
}

void CLexiconTuner::SendPacket(const CLexiconCommand& command) {
    if (CLexicon* controller = m_pController) controller->QueueCommand(command);
}

void CLexiconTuner::Send(std::uint8_t code, int gapMs) { SendPacket(CLexiconCommand::Short(code, gapMs)); }

// The band itself is learnt from the next text report.
int CLexiconTuner::Band(std::uint8_t code) {
    if (!m_pController) return 1;
    Send(code);
    if (m_bAutoTuning) {
        Send(kStop);
        m_bSeeking = 0;
    }
    return 1;
}

int CLexiconTuner::TunerFM(CAudioZone*) {
    Trace("\nTunerFM...");
    return Band(kFMBand);
}

int CLexiconTuner::TunerAM(CAudioZone*) {
    Trace("\nTunerAM...");
    return Band(kAMBand);
}

// A second seek request ends the running one.
int CLexiconTuner::Seek(std::uint8_t x, std::uint8_t y) {
    if (!m_bOn) return 0;
    if (m_bSeeking) {
        Send(kStop);
        m_bSeeking = 0;
        m_nBaseSetting = 1;
        return 1;
    }
    // The gap holds back the direction packet until the receiver has had 200 ms to enter seek
    // mode. Seeking up thus sends 83 0B 16, then 82 0B 3E C1.
    Send(kSeekStart, kSeekStartGapMs);
    SendPacket(CLexiconCommand::CodePair(x, y));
    m_timer.Restart();
    m_bSeeking = 1;
    return 1;
}

int CLexiconTuner::SeekUp(CAudioZone*) {
    Trace("\nSeekUp...");
    return Seek(0x3E, 0xC1);
}

int CLexiconTuner::SeekDown(CAudioZone*) {
    Trace("\nSeekDown...");
    return Seek(0x3F, 0xC0);
}

int CLexiconTuner::TuneTo(int frequency, int step, CAudioZone*) {
    Trace("\nTunerTo... %d", frequency);
    if (!m_bOn || !m_pController) return 0;
    if (m_bAutoTuning) {
        // Automatic tuning is stopped first, and the tuning packet follows at least 300 ms later.
        Send(kStop, kStopBeforeTuneGapMs);
        m_bSeeking = 0;
    }
    int f = frequency;
    std::uint8_t band = 0x0B;
    int value = 0;
    if (f < kFMLimit) {
        if (f % 2 == 0) f = step >= 0 ? std::min(f + 1 - step, kFMHighest) : std::max(f - 1 - step, kFMLowest);
        // FM status is set at once from the request; AM status changes only when the receiver's
        // next text line reports it.
        SetStatus(kStatusFM, f);
        band = 0x0A;
        value = f * 10;
    } else {
        value = f / 10;
    }
    // The value goes out high byte first: 101.1 MHz is 1011 * 10 = 10110, sent as 27 7E, and 1010
    // kHz is sent as 03 F2.
    SendPacket(CLexiconCommand({0x84, band, static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)}));
    return 1;
}

void CLexiconTuner::ProcessMessage(const std::uint8_t* packet, int count) {
    if (!packet || count < 3 || packet[1] != CLexicon::kText) return;
    const int length = std::clamp(count - 3, 0, kLine);
    const char* line = reinterpret_cast<const char*>(packet + 3);
    if (length >= 5 && std::memcmp(line, "TUNER", 5) == 0) {
        OnTunerLine(line, length);
    } else if (count >= 13 && std::memcmp(line + 6, "AUTO", 4) == 0) {
        // The minimum of 13 bytes is the 3-byte header, the 6 columns before the word and its 4
        // letters; "MANUAL" needs 15 in the same way.
        m_bAutoTuning = 1;
    } else if (count >= 15 && std::memcmp(line + 6, "MANUAL", 6) == 0) {
        m_bAutoTuning = 0;
    }
}

// "TUNER", blanks, then "FM" with MHz or "AM" with kHz; a preset number may end the line.
void CLexiconTuner::OnTunerLine(const char* bytes, int length) {
    // The packet's text has no terminating zero; the copy gives strtod and strtol one to stop at.
    const std::string line(bytes, static_cast<std::size_t>(length));
    std::size_t at = 5;
    while (at < line.size() && line[at] == ' ') ++at;
    if (line.compare(at, 2, "FM") == 0) {
        const double mhz = std::strtod(line.c_str() + at + 2, nullptr);
        // Written as a negated range so that a NaN, which fails every comparison, is rejected too.
        if (!(mhz >= 0 && mhz < kMaxReported)) return;
        Trace(". FM %.2f", mhz);
        SetStatus(kStatusFM, static_cast<int>(mhz * 10));
    } else if (line.compare(at, 2, "AM") == 0) {
        const long khz = std::strtol(line.c_str() + at + 2, nullptr, 10);
        if (khz < 0 || khz >= kMaxReported) return;
        Trace(". AM %d", static_cast<int>(khz));
        // AM status is kept in 0.1 kHz, as TuneTo takes it: 1010 kHz becomes 10100.
        SetStatus(kStatusAM, static_cast<int>(khz * 10));
    } else {
        return;
    }
    // Reached only with a valid frequency, so a malformed line does not prolong a seek.
    m_timer.Restart();
    // Only a full 20-character line can carry a preset, in its last two columns; the number is
    // traced and not stored.
    if (line.size() == kLine && std::isdigit(static_cast<unsigned char>(line[19])))
        Trace(". Preset %d", std::atoi(line.substr(18, 2).c_str()));
}
