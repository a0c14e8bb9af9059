#include "drivers/marantzdrv/marantzsttuner.h"

#include <cstring>

#include "drivers/marantzdrv/marantzcommand.h"
#include "drivers/marantzdrv/marantzi.h"
#include "drivers/marantzdrv/marantztext.h"
#include "varkel/runtime/narrowtext.h"


namespace {

constexpr int kXMType = 11025;
constexpr int kMaxXMChannel = 255;
// The tuner reports a channel below 512, kHz below 2000, else 10 kHz.
constexpr int kChannelLimit = 512;
constexpr int kAMLimit = 2000;

}  // namespace

CMarantzSTTuner::CMarantzSTTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(TypeName()) {
    if (ComponentType() == kXMType) {
        m_nFMFreq = 0;
        m_nChannel = 1;
        m_strStation = "MarantzSTTuner XM";
    }
}

int CMarantzSTTuner::ReadData(CQMFile* file, int version) {
    return CAudioTuner::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CMarantzSTTuner::WriteData(CQMFile* file, int version) {
    return CAudioTuner::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

int CMarantzSTTuner::IsXMTuner() { return ComponentType() == kXMType ? 1 : 0; }

void CMarantzSTTuner::Send(const std::string& text) { QueueOn(MarantzLinkOf(this), new CMarantzCommand(text.c_str())); }

void CMarantzSTTuner::Connected(int connected) {
    if (!connected) return;
    Trace("> Connected, Marantz Tuner %d", ID());
    for (const char* query : {"AST:F", "PWR:?", "TFQ:?"}) Send(query);
    if (IsXMTuner())
        for (const char* query : {"CHN:?", "ARN:?", "SON:?"}) Send(query);
}

// A zone that starts listening wakes the tuner by choosing its band.
int CMarantzSTTuner::InUse(int on) {
    const int answer = CAudioTuner::InUse(on);
    Trace("InUse %d", on);
    if (on && !IsOn()) Send(IsXMTuner() ? "BND:4" : IsBandFM() ? "BND:1" : "BND:2");
    return answer;
}

int CMarantzSTTuner::TunerOn() {
    Send("PWR:2");
    return CAudioTuner::TunerOn();
}

int CMarantzSTTuner::TunerOff() {
    Send("PWR:1");
    return CAudioTuner::TunerOff();
}

int CMarantzSTTuner::TunerFM(CAudioZone* zone) {
    if (IsBandFM()) return 1;
    Send("BND:1");
    return CAudioTuner::TunerFM(zone);
}

int CMarantzSTTuner::TunerAM(CAudioZone* zone) {
    if (IsBandAM()) return 1;
    Send("BND:2");
    return CAudioTuner::TunerAM(zone);
}

void CMarantzSTTuner::Seek(char fmStep, char step) {
    if (!IsXMTuner() && IsBandFM()) Send(std::string("TFQ:") + fmStep);
    Send(std::string("TFQ:") + step);
}

int CMarantzSTTuner::SeekUp(CAudioZone*) {
    Seek('1', '3');
    return 1;
}

int CMarantzSTTuner::SeekDown(CAudioZone*) {
    Seek('2', '4');
    return 1;
}

int CMarantzSTTuner::TuneTo(int value, int, CAudioZone*) {
    if (!IsOn()) return 0;
    int number = 0;
    if (IsXMTuner()) {
        if (value < 1 || value > kMaxXMChannel) return 0;
        m_nFMFreq = 0;
        m_nChannel = value;
        number = value;
    } else if (IsBandFM()) {
        number = value * 10;
    } else {
        number = value / 10;
    }
    Send(marantz::Printf("TFQ:0%05d", number));
    return 1;
}

void CMarantzSTTuner::Off(const char* trace) {
    Trace("%s", trace);
    SetStatus(kStatusPower, 0);
}

void CMarantzSTTuner::FrequencyReport(int v) {
    const bool xm = IsXMTuner() != 0;
    if (v < kChannelLimit) {
        if (!xm) return Off(". FM/AM Tuner OFF");
        Trace(". XM Channel %d", v);
        SetStatus(kStatusXM, v);
    } else if (xm) {
        Off(". XM Tuner OFF");
    } else if (v < kAMLimit) {
        Trace(". AM Frequency %d", v);
        SetStatus(kStatusAM, v * 10);
    } else {
        Trace(". FM Frequency %.2f", v / 100.0);
        SetStatus(kStatusFM, v / 10);
    }
}

void CMarantzSTTuner::ProcessReply(const char* text, int length) {
    if (!text || length <= 0) return;
    const std::string reply(text, strnlen(text, static_cast<std::size_t>(length)));
    if (reply.size() < 5) return;
    const std::string key = reply.substr(0, 3);
    const char value = reply[4];
    if (key == "TFQ") {
        const std::optional<int> v = marantz::NumberAt4(reply);
        if (v && *v >= 0) FrequencyReport(*v);
    } else if (key == "BND") {
        if (IsXMTuner()) {
            if (value != '4') return Off(". XM Tuner OFF");
            Trace(". XM Tuner ON");
            CAudioTuner::TunerOn();
        } else if (value != '1' && value != '2') {
            Off(". FM/AM Tuner OFF");
        }
    } else if (key == "PWR") {
        if (value == '2') Trace(". Power ON");
        if (value == '1') Off(". Power OFF");
    } else if (IsXMTuner() && (key == "CHN" || key == "ARN" || key == "SON")) {
        const std::string field = reply.substr(4);
        CLockedText* stored = key == "CHN" ? &m_strStation : key == "ARN" ? &m_strArtist : &m_strTitle;
        Trace(key == "CHN" ? ". channel name: %s" : key == "ARN" ? ". artist: %s" : ". song: %s", field.c_str());
        if (NarrowText(*stored) == field) return;
        *stored = field.c_str();
        MarkChanged();
    }
}
