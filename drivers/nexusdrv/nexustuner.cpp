#include "drivers/nexusdrv/nexustuner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "drivers/lineport/linenumbers.h"
#include "drivers/nexusdrv/nexusi.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tunerserver.h"

namespace {
constexpr int kChannelFields = 5;
// Beyond any band: a number the state cannot hold ten times over.
constexpr int kMaxFrequency = 1000000;

std::string Line(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }
}  // namespace

CNexusTuner::CNexusTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CNexusTuner::~CNexusTuner() = default;

CNexusInterface* CNexusTuner::Port() const { return LinePortOf<CNexusInterface>(*this); }

int CNexusTuner::Queue(const std::string& text, int expectsReply, bool poll) {
    return QueueLine(Port(), std::make_unique<CLineCommand>(text, expectsReply), poll);
}

int CNexusTuner::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioTuner::ReadData(file, version) ? 1 : 0;
}

int CNexusTuner::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioTuner::WriteData(file, version) ? 1 : 0;
}

void CNexusTuner::OnComponentIdle() {
    if (m_bFirstPass || m_channelTimer.Elapsed() > kChannelPollMs) {
        Queue("MON1\r\n", 1);
        m_channelTimer.Restart();
    }
    if (!IsXMTuner() && m_frequencyTimer.Elapsed() > static_cast<std::uint32_t>(m_nFrequencyPollMs) && IsInUse()) {
        Queue("FREQ?\r\n", 1, true);
        m_frequencyTimer.Restart();
    }
    m_bFirstPass = 0;
    CAudioTuner::OnComponentIdle();
}

int CNexusTuner::TunerOn() { return m_bOn ? 1 : CAudioTuner::TunerOn(); }

int CNexusTuner::TunerAM(CAudioZone* zone) {
    TunerOn();
    if (IsBandAM()) return 1;
    if (!Port()) return 0;
    Queue("AMB\r\n", 1);
    return CAudioTuner::TunerAM(zone);
}

int CNexusTuner::TunerFM(CAudioZone* zone) {
    TunerOn();
    if (IsBandFM()) return 1;
    if (!Port()) return 0;
    Queue("FMB\r\n", 1);
    Queue("FMS\r\n", 1);
    return CAudioTuner::TunerFM(zone);
}

int CNexusTuner::TuneTo(int value, int param, CAudioZone* zone) {
    const std::string text = IsXMTuner() ? Line("CH%03d\r\n", value)
                             : IsBandAM() ? Line("AMF%04d\r\n", value / 10)
                                          : Line("FMF%04d\r\n", value);
    return Queue(text, 0) ? CAudioTuner::TuneTo(value, param, zone) : 0;
}

int CNexusTuner::Seek(const char* text) {
    m_nFrequencyPollMs = kSeekPollMs;
    return Queue(text, 0);
}

void CNexusTuner::ParseReply(const std::string& line) {
    if (IsXMTuner()) {
        if (StartsWith(line, "MON1")) ParseChannel(line.size() > 5 ? line.substr(5) : std::string());
        else if (StartsWith(line, "CH?")) ParseChannel(line.size() > 4 ? line.substr(4) : std::string());
        return;
    }
    ParseFrequency(line);
}

// "FM101.1" (MHz) or "AM1010" (kHz); a reply that changes nothing means a seek has settled.
void CNexusTuner::ParseFrequency(const std::string& line) {
    const bool fm = StartsWith(line, "FM");
    if (!fm && !StartsWith(line, "AM")) return;
    std::string digits = line.substr(2);
    std::erase(digits, '.');
    int number = 0;
    if (!IntegerAt(digits, 0, &number) || number < 0 || number > kMaxFrequency) return;
    const int band = fm ? kBandFM : kBandAM;
    int& stored = fm ? m_nFMFreq : m_nAMFreq;
    const int value = fm ? number : number * 10;
    const bool changed = m_nBand != band || stored != value;
    stored = value;
    m_nBand = band;
    if (changed) MarkChanged();
    else m_nFrequencyPollMs = kSettledPollMs;
}

// Channel | two fields not used | artist | track; missing fields are empty.
void CNexusTuner::ParseChannel(const std::string& text) {
    std::array<std::string, kChannelFields> fields;
    std::size_t at = 0;
    for (int i = 0; i < kChannelFields && at <= text.size(); ++i) {
        const std::size_t bar = std::min(text.find('|', at), text.size());
        fields[static_cast<std::size_t>(i)] = text.substr(at, bar - at);
        at = bar + 1;
    }
    int channel = 0;
    if (!IntegerAt(fields[0], 0, &channel)) return;
    bool changed = channel != m_nFMFreq;
    m_nFMFreq = m_nAMFreq = channel;
    m_strStation = CQMString("Unknown");
    CQMString name;
    if (CTunerServer::XMStationByStation(channel, &name)) m_strStation = name;
    const CQMString artist(fields[3].c_str()), track(fields[4].c_str());
    if (m_strArtist != artist) {
        m_strArtist = artist;
        changed = true;
    }
    if (m_strTitle != track) {
        m_strTitle = track;
        changed = true;
    }
    if (changed) MarkChanged();
}
