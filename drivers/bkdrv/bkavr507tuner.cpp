/*
 * Sets band and frequency through the receiver's link and learns the real state from the same
 * messages the receiver gets. TunerAM, TunerFM and TuneTo send a command and raise a flag; the
 * next idle pass then asks for the values, and HandleDIPReply takes the answers. The controller
 * pointer is not owned and is null while no receiver has claimed the tuner.
 */
#include "drivers/bkdrv/bkavr507tuner.h"

#include <algorithm>

#include "drivers/bkdrv/bkavr507s2.h"

CBKAVR507Tuner::CBKAVR507Tuner(CSystemComponentDef* def) : CBKTuner(def) {}

CBKAVR507Tuner::~CBKAVR507Tuner() {
    // The receiver would otherwise go on passing messages to a destroyed tuner.
    if (m_pController) m_pController->ForgetTuner(this);
}

const CBKDIPClient* CBKAVR507Tuner::Link() const { return m_pController; }

void CBKAVR507Tuner::OnComponentIdle() {
    if (m_bFMFollowUp) {
        m_bFMFollowUp = 0;
        Ask("(0,G,P01=FF,04;)");
        Ask("(0,G,P01=FF,06;)");
    }
    if (m_bAMFollowUp) {
        m_bAMFollowUp = 0;
        Ask("(0,G,P01=FF,04;)");
        Ask("(0,G,P01=FF,05;)");
    }
    CBKTuner::OnComponentIdle();
}

int CBKAVR507Tuner::TunerAM(CAudioZone*) {
    Trace("\nTunerAM");
    Send("(0,S,P01=FF,04=0;)");
    m_bAMFollowUp = 1;
    return 1;
}

int CBKAVR507Tuner::TunerFM(CAudioZone*) {
    Trace("\nTunerFM");
    Send("(0,S,P01=FF,04=1;)");
    m_bFMFollowUp = 1;
    return 1;
}

int CBKAVR507Tuner::TuneTo(int value, int, CAudioZone*) {
    // A tuner not in use sends nothing and reports failure.
    if (!IsInUse()) return 0;
    Trace("\nTuneTo: %d", value);
    if (IsBandAM()) {
        // The step is kept within one byte, and the zone is fixed at 1, where the tuner items
        // live.
        Send(bkdip::Fill("(0,S,P01=FF,05=xx;)", 1, std::clamp(AMStep(value), 0, 255)));
        SetStatus(kStatusAM, value);
    } else {
        Send(bkdip::Fill("(0,S,P01=FF,06=xx;)", 1, std::clamp(FMStep(value), 0, 255)));
        SetStatus(kStatusFM, value);
    }
    m_bAMFollowUp = 1;
    return 1;
}

// The main zone's tuner items. The first step of a band is what the receiver reports before it
// has tuned, so it changes nothing.
void CBKAVR507Tuner::HandleDIPReply(char command, std::string_view body) {
    const bkdip::CZoneParameters parameters = ZoneReply(command, body);
    if (!parameters.ok || parameters.zone != 1) return;
    bkdip::ForEachItem(parameters.items, [&](const bkdip::CDIPItem& item, const std::string&) {
        if (item.value < 0) return;
        switch (item.key) {
        case 0x03:
            if (item.value != 0) break;
            // Input 0 is this tuner, now playing in the main zone. The calls name CAudioTuner so
            // that they bypass the overrides above, which would send the band back to the receiver
            // and ask again.
            if (IsBandFM()) CAudioTuner::TunerFM(nullptr);
            else CAudioTuner::TunerAM(nullptr);
            break;
        case 0x04:
            if (item.value == 0) {
                Trace(". Tuner Band AM");
                CAudioTuner::TunerAM(nullptr);
            } else if (item.value == 1) {
                Trace(". Tuner Band FM");
                CAudioTuner::TunerFM(nullptr);
            }
            break;
        case 0x05: {
            const int kHz = AMkHz(item.value);
            Trace(". Tuner AM Frequency %d", kHz);
            // Also keeps a frequency known earlier from being overwritten by the start of the
            // band.
            if (kHz <= 520) break;
            if (IsBandAM()) {
                SetStatus(kStatusAM, kHz * 10);
                m_bChanged = 1;
            } else {
                // A report for the band not playing is remembered without touching the status
                // shown.
                m_nAMFreq = kHz * 10;
            }
            break;
        }
        case 0x06: {
            const int freq = FMFreqX10(item.value);
            Trace(". Tuner FM Frequency %.1f", (item.value - 1) * 0.2 + 87.5);
            // Step 1 is 87.5 MHz, held as 875 in tenths, and is ignored; step 2, 87.7 MHz, is the
            // first one used.
            if (freq <= 875) break;
            if (IsBandFM()) {
                SetStatus(kStatusFM, freq);
                m_bChanged = 1;
            } else {
                m_nFMFreq = freq;
            }
            break;
        }
        default: break;
        }
    });
}
