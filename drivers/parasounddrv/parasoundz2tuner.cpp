/*
 * Drives the tuner with short ASCII commands and reads its state back from status lines. Tuner
 * calls put text in m_queue, ProcessCommand sends it, and ProcessIncomingData cuts the replies
 * into frames from "*" to CR for ProcessStatus. That method finds power, band and frequency at
 * fixed columns and passes them on through SetStatus. Frequencies are integers in tenths, of a MHz
 * for FM and of a kHz for AM, both in TuneTo and in the reported status.
 */
#include "drivers/parasounddrv/parasoundz2tuner.h"

#include <charconv>
#include <cstdio>

#include "drivers/parasounddrv/parasoundline.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "parasoundZ2tuner";
// After a frame, three bytes or fewer are left in the buffer until the next delivery.
constexpr int kKeepBelow = 3;
// The digits start right after the two letters "FR" at column 14.
constexpr int kFrequencyAt = 16;

// Frequencies beyond any band's are noise, not a tuning.
constexpr double kMaxFrequency = 100000;

// std::string::compare throws when the column lies past the end of the line, so ProcessStatus
// turns short lines away before using this.
bool FieldIs(const std::string& line, std::size_t at, const char* name) { return line.compare(at, 2, name) == 0; }

// The number at the start of the text, leading blanks skipped; false when there is none in range.
template <typename T>
bool NumberAt(const char* from, const char* end, T* value) {
    while (from < end && *from == ' ') ++from;
    // from_chars skips no blanks itself, hence the loop above, and it stops at the first character
    // that is not part of the number, so trailing text is ignored. A parsed "nan" or "inf" fails
    // the range test.
    const auto [stop, error] = std::from_chars(from, end, *value);
    return error == std::errc() && *value >= 0 && *value < kMaxFrequency;
}

}  // namespace

CParasoundZ2Tuner::CParasoundZ2Tuner(CSystemComponentDef* def)
    : CAudioTuner(def), CDeviceInterface(kBufferSize, 30000, TypeName()), m_queue(*this, "Command timed out") {
    m_nBaseSetting = 1;
    // The XT type runs its line at 38400 baud, the other at 9600.
    SetDefaultSerial(0, ComponentType() == kXTType ? 38400 : 9600, 0, 0, 8, 1);
}

CParasoundZ2Tuner::~CParasoundZ2Tuner() { m_queue.Clear(); }

int CParasoundZ2Tuner::ReadData(CQMFile* file, int version) {
    // Tuner data comes before client data, the reverse of CParasound7100; WriteData must keep the
    // same order.
    return CAudioTuner::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CParasoundZ2Tuner::WriteData(CQMFile* file, int version) {
    return CAudioTuner::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

int CParasoundZ2Tuner::TunerOn() {
    Queue("W 1 1 1");
    CAudioTuner::TunerOn();
    return 1;
}

int CParasoundZ2Tuner::TunerOff() {
    Queue("W 1 1 0");
    CAudioTuner::TunerOff();
    return 1;
}

int CParasoundZ2Tuner::TunerFM(CAudioZone*) {
    // No command goes out if the band is already FM, but the base class is called either way.
    if (!IsBandFM()) Queue("W 1 8 1");
    CAudioTuner::TunerFM(nullptr);
    return 1;
}

int CParasoundZ2Tuner::TunerAM(CAudioZone*) {
    if (!IsBandAM()) Queue("W 1 8 2");
    CAudioTuner::TunerAM(nullptr);
    return 1;
}

int CParasoundZ2Tuner::SeekUp(CAudioZone*) {
    Queue("W 1 6 1");
    return 1;
}

int CParasoundZ2Tuner::SeekDown(CAudioZone*) {
    Queue("W 1 6 2");
    return 1;
}

// FM in MHz with two decimals, AM in kHz with four digits.
int CParasoundZ2Tuner::TuneTo(int value, int, CAudioZone*) {
    // Nothing is sent while the tuner is off or its band is neither FM nor AM. On FM, 985 becomes
    // "98.50"; on AM, 5400 becomes "0540".
    if (!IsOn()) return 0;
    char text[32];
    if (IsBandFM())
        std::snprintf(text, sizeof text, "W 1 7 %3.2f", value * 0.1);
    else if (IsBandAM())
        std::snprintf(text, sizeof text, "W 1 7 %04d", value / 10);
    else
        return 0;
    Queue(text);
    return 1;
}

void CParasoundZ2Tuner::ProcessStatus(const std::uint8_t* bytes, int count) {
    if (!bytes || count < 1) return;
    // The final CR ends the text.
    const std::string line(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count - 1));
    Trace("receive ParasoundZ2 MSG: %s", line.c_str());
    if (count < kStatusLine) return;
    // A line without a PW field counts as on, so its frequency is still used.
    bool on = true;
    if (FieldIs(line, 1, "PW")) {
        on = line[3] == '1';
        Trace(on ? ". Power On" : ". Power Off");
        // Parsing goes on after a power-off report, but the frequency is then just traced; the
        // checks on "on" below keep it from setting a band status.
        if (!on) SetStatus(kStatusPower, 0);
    }
    // Without a BD field the band is '\0', which matches neither branch, so the frequency is
    // ignored.
    const char band = FieldIs(line, 5, "BD") ? line[7] : '\0';
    if (!FieldIs(line, 14, "FR")) return;
    const char* from = line.data() + kFrequencyAt;
    const char* end = line.data() + line.size();
    if (band == '1') {
        double mhz = 0;
        if (!NumberAt(from, end, &mhz)) return;
        Trace(". FM %.2f", mhz);
        if (on) SetStatus(kStatusFM, static_cast<int>(mhz * 10));
    } else if (band == '2') {
        int khz = 0;
        if (!NumberAt(from, end, &khz)) return;
        Trace(". AM %d", khz);
        // The reverse of TuneTo's division: "0540" is read as 540 and stored as 5400.
        if (on) SetStatus(kStatusAM, khz * 10);
    }
}

void CParasoundZ2Tuner::Connected(int state) {
    CDeviceInterface::Connected(state);
    if (!state) return;
    m_queue.Clear();
    Queue("R 1 13");
}

int CParasoundZ2Tuner::HasCommand() { return m_queue.ReadyToSend(); }

int CParasoundZ2Tuner::ProcessCommand() {
    return parasound::SendNext(m_queue, *this, "send ParasoundZ2 MSG:  %s",
                               [](const CZ2TunerCommand& command) { return command.Text(); });
}

int CParasoundZ2Tuner::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (!parasound::TakeDelivery(m_buffer, bytes, count, kSource, 195, 201)) return 0;
    // A minimum of 1 lets every frame through to ProcessStatus, which traces short ones before
    // rejecting them.
    parasound::CutStarFrames(m_buffer, m_queue, 1, kKeepBelow,
                             [this](const std::uint8_t* frame, int length) { ProcessStatus(frame, length); });
    return 1;
}
