/*
 * Runs the tuner over the shared link: tuning, band switches and seeks queue "T" lines, and the
 * replies to the idle polls update the stored band and frequencies. FM is stored in tenths of a
 * MHz and AM in tenths of a kHz, so TuneTo and ParseReply must scale alike. A seek changes no
 * stored frequency itself; the polls after it pick up where it has got to.
 */
#include "drivers/anthemdrv/anthemtuner.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>

#include "drivers/anthemdrv/anthemi.h"
#include "drivers/lineport/linenumbers.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
// Beyond any band: a number the state cannot hold ten times over.
constexpr int kMaxKHz = 1000000;
}  // namespace

CAnthemTuner::CAnthemTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CAnthemTuner::~CAnthemTuner() = default;

CAnthemInterface* CAnthemTuner::Port() const { return LinePortOf<CAnthemInterface>(*this); }

int CAnthemTuner::Queue(const std::string& text, bool poll) {
    return QueueLine(Port(), std::make_unique<CLineCommand>(text, poll ? 1 : 0), poll);
}

int CAnthemTuner::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioTuner::ReadData(file, version) ? 1 : 0;
}

int CAnthemTuner::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioTuner::WriteData(file, version) ? 1 : 0;
}

void CAnthemTuner::OnComponentIdle() {
    const std::uint32_t interval = m_seekTimer.Elapsed() <= kSeekPeriodMs ? kSeekPollMs : kSettledPollMs;
    // The timer is not restarted while the tuner is unused, so the first idle call in use after a
    // long pause polls at once.
    if (m_pollTimer.Elapsed() > interval && IsInUse()) {
        Queue("TT?", true);
        m_pollTimer.Restart();
    }
    CAudioTuner::OnComponentIdle();
}

int CAnthemTuner::TunerOn() { return m_bOn ? 1 : CAudioTuner::TunerOn(); }

int CAnthemTuner::SwitchBand(int band, CAudioZone* zone) {
    TunerOn();
    if (m_nBand == band) return 1;
    // Set before TuneTo, which picks the line format by the current band.
    m_nBand = band;
    TuneTo(band == kBandFM ? m_nFMFreq : m_nAMFreq, 0, zone);
    MarkChanged();
    return 1;
}

int CAnthemTuner::TuneTo(int value, int param, CAudioZone* zone) {
    CAudioTuner::TuneTo(value, param, zone);
    char text[32];
    // FM 987 goes out as "TFT98.7"; AM 5400 is 540 kHz, padded to "TAT 540".
    if (IsBandFM()) std::snprintf(text, sizeof text, "TFT%4.1f", value * 0.1);
    else std::snprintf(text, sizeof text, "TAT%4d", value / 10);
    return Queue(text);
}

int CAnthemTuner::Seek(const char* text) {
    m_seekTimer.Restart();
    return Queue(text);
}

// "TAT" and the AM frequency in kHz (the band becomes AM), or "TFT" and the FM one in MHz.
void CAnthemTuner::ParseReply(const std::string& line) {
    // The old values are kept so that a reply that brings nothing new marks no change.
    const int band = m_nBand, am = m_nAMFreq, fm = m_nFMFreq;
    int kHz = 0;
    double mHz = 0;
    if (line.rfind("TAT", 0) == 0 && IntegerAt(line, 3, &kHz) && std::abs(kHz) < kMaxKHz) {
        m_nBand = kBandAM;
        m_nAMFreq = 10 * kHz;
    } else if (line.rfind("TFT", 0) == 0 && RealAt(line, 3, &mHz) && std::fabs(mHz) < kMaxKHz) {
        // Rounded, since ten times a decimal fraction may fall just under the whole number and
        // would be cut to one less.
        m_nFMFreq = static_cast<int>(std::lround(10 * mHz));
    } else {
        return;
    }
    if (m_nBand != band || m_nAMFreq != am || m_nFMFreq != fm) MarkChanged();
}
