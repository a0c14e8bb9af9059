#include "drivers/sunfiredrv/sunfire401tuner.h"

#include <cstring>

#include "drivers/sunfiredrv/sunfiretext.h"
#include "drivers/sunfiredrv/sunfiretypes.h"
#include "varkel/audio/audiozone.h"

namespace {

// Values below this are FM in MHz x 10; from it on, AM in kHz x 10.
constexpr int kFirstAMValue = 1100;
constexpr int kLowestFM = 8750;
constexpr int kHighestAM = 1710;
// The second zone's remote keys for the bands differ from the main zone's.
constexpr int kSecondZoneLogicalId = 2;

bool StartsWith(const char* b, int n, const char* keyword) {
    const int k = static_cast<int>(std::strlen(keyword));
    return n >= k && std::strncmp(b, keyword, static_cast<std::size_t>(k)) == 0;
}

}  // namespace

CSunfire401Tuner::~CSunfire401Tuner() = default;

int CSunfire401Tuner::IsSiriusTuner() { return ComponentType() == sunfire::kSirius401Type ? 1 : 0; }

int CSunfire401Tuner::TunerFM(CAudioZone* zone) {
    if (!IsOn()) return 0;
    if (!IsSiriusTuner())
        Queue(zone && zone->LogicalID() == kSecondZoneLogicalId ? "REMOTAB61" : "REMOTAB79");
    return 1;
}

int CSunfire401Tuner::TunerAM(CAudioZone* zone) {
    if (!IsOn()) return 0;
    if (!IsSiriusTuner())
        Queue(zone && zone->LogicalID() == kSecondZoneLogicalId ? "REMOTAB60" : "REMOTAB78");
    return 1;
}

int CSunfire401Tuner::Seek(const char* command) {
    if (!IsOn() || IsSiriusTuner()) return 0;
    Queue(command);
    m_bTunePending = 1;
    m_tuneTimer.Restart();
    return 1;
}

int CSunfire401Tuner::SeekUp(CAudioZone*) { return Seek("TUNSKUP"); }

int CSunfire401Tuner::SeekDown(CAudioZone*) { return Seek("TUNSKDN"); }

int CSunfire401Tuner::TuneTo(int value, int, CAudioZone*) {
    if (!IsOn()) return 0;
    if (IsSiriusTuner()) {
        auto* command = new CSunfire401Command(sunfire::Formatted("SIRCHAB%03d", value).c_str());
        command->SetGap(kSiriusChannelGap);
        CSunfireTunerBase::Queue(command);
        return 1;
    }
    Queue(sunfire::Formatted("TUNERAB%05d", value < kFirstAMValue ? value * 10 : value / 10));
    return 1;
}

void CSunfire401Tuner::OnComponentIdle() {
    if (m_bTunePending && m_tuneTimer.Elapsed() > kSeekSettleMs) {
        m_bTunePending = 0;
        MarkChanged();
    }
    CSunfireTunerBase::OnComponentIdle();
}

void CSunfire401Tuner::ParseTunerReply(const char* message, int length) {
    if (!message || length < 2 || message[0] != '~') return;
    if (IsSiriusTuner()) SiriusReply(message + 1, length - 1);
    else FrequencyReply(message + 1, length - 1);
}

void CSunfire401Tuner::FrequencyReply(const char* b, int n) {
    if (n < 12 || !StartsWith(b, n, "TUNERST") || !sunfire::IsDigitAt(b, n, 7)) return;
    const int number = sunfire::DecimalAt(b, n, 7);
    if (number >= kLowestFM) {
        Trace(". Tuner: FM %.1f", number * 0.01);
        SetStatus(kStatusFM, number / 10);
        // While a seek runs the changed flag waits for the last report.
        if (m_bTunePending) {
            m_bChanged = 0;
            m_tuneTimer.Restart();
        }
    } else if (number <= kHighestAM) {
        Trace(". Tuner: AM %d", number);
        SetStatus(kStatusAM, number * 10);
    }
}

void CSunfire401Tuner::SiriusReply(const char* b, int n) {
    if (StartsWith(b, n, "SIRCHST")) {
        if (n < 10 || !sunfire::IsDigitAt(b, n, 7)) return;
        const int channel = sunfire::DecimalAt(b, n, 7);
        m_nChannel = channel;
        m_nFMFreq = channel;
        Trace(". Sirius channel %d", channel);
        SetStatus(kStatusSirius, channel);
        return;
    }
    if (n < 7 || !StartsWith(b, n, "SR")) return;
    // The text runs to the zero byte in the CR's place.
    const std::string text(b + 7, strnlen(b + 7, static_cast<std::size_t>(n - 7)));
    CLockedText* target = nullptr;
    if (StartsWith(b + 2, n - 2, "CHSST") || StartsWith(b + 2, n - 2, "CHLST")) {
        Trace(". station(%d): %s", static_cast<int>(text.size()), text.c_str());
        const bool shortName = b[4] == 'S';
        if (shortName) Queue("SRCHLST");
        if (!shortName && text.compare(0, 4, "    ") == 0) return;
        target = &m_strStation;
    } else if (StartsWith(b + 2, n - 2, "ARTST")) {
        target = &m_strArtist;
    } else if (StartsWith(b + 2, n - 2, "TTLST")) {
        target = &m_strTitle;
    } else if (StartsWith(b + 2, n - 2, "MSGST")) {
        target = &m_strStation;
    }
    if (!target || *target == text.c_str()) return;
    *target = CQMString(text.c_str());
    MarkChanged();
}
