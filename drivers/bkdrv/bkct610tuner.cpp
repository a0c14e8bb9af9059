#include "drivers/bkdrv/bkct610tuner.h"

#include <algorithm>

#include "drivers/bkdrv/bkct610.h"
#include "varkel/links/bridgeclient.h"

CBKCT610Tuner::CBKCT610Tuner(CSystemComponentDef* def) : CBKTuner(def) {}

CBKCT610Tuner::~CBKCT610Tuner() {
    if (m_pController) m_pController->ForgetTuner(this);
}

const CBKDIPClient* CBKCT610Tuner::Link() const { return m_pController; }

// Older files kept a link record of their own.
int CBKCT610Tuner::ReadData(CQMFile* file, int version) {
    if (version <= 51) {
        CBridgeClient old;
        if (!old.ReadClientData(file, version)) return 0;
    }
    return CAudioTuner::ReadData(file, version);
}

int CBKCT610Tuner::WriteData(CQMFile* file, int version) { return CAudioTuner::WriteData(file, version); }

std::string CBKCT610Tuner::Fill(std::string_view text, const CAudioZone* zone, int value) {
    return bkdip::Fill(text, zone && zone->LogicalID() >= 0 ? zone->LogicalID() : 0, value);
}

int CBKCT610Tuner::TunerAM(CAudioZone* zone) {
    Send(Fill("(0,S,Pzz=FF,03=1;)", zone));
    Send(Fill("(0,G,Pzz=FF,03;)", zone));
    Send(Fill("(0,G,Pzz=FF,08;)", zone));
    return 1;
}

int CBKCT610Tuner::TunerFM(CAudioZone* zone) {
    Send(Fill("(0,S,Pzz=FF,03=0;)", zone));
    Send(Fill("(0,G,Pzz=FF,03;)", zone));
    Send(Fill("(0,G,Pzz=FF,09;)", zone));
    return 1;
}

int CBKCT610Tuner::TuneTo(int value, int, CAudioZone* zone) {
    if (!IsInUse()) return 0;
    if (IsBandAM()) {
        Send(Fill("(0,S,Pzz=FF,08=xx;)", zone, std::clamp(AMStep(value), 0, 255)));
        Send(Fill("(0,G,Pzz=FF,08;)", zone));
    } else {
        Send(Fill("(0,S,Pzz=FF,09=xx;)", zone, std::clamp(FMStep(value), 0, 255)));
        Send(Fill("(0,G,Pzz=FF,09;)", zone));
    }
    return 1;
}

// Any zone's tuner items; a tuner without a controller hears nothing.
void CBKCT610Tuner::HandleDIPReply(char command, std::string_view body) {
    const bkdip::CZoneParameters parameters = ZoneReply(command, body);
    if (!parameters.ok) return;
    bkdip::ForEachItem(parameters.items, [&](const bkdip::CDIPItem& item, const std::string&) {
        if (item.value < 0) return;
        switch (item.key) {
        case 0x03:
            if (item.value == 0) CAudioTuner::TunerFM(nullptr);
            else if (item.value == 1) CAudioTuner::TunerAM(nullptr);
            break;
        case 0x08:
            Trace(". Tuner AM Frequency %d", AMkHz(item.value));
            if (IsBandAM()) CAudioTuner::TuneTo(AMkHz(item.value) * 10, 0, nullptr);
            break;
        case 0x09:
            Trace(". Tuner FM Frequency %.1f", (item.value - 1) * 0.2 + 87.5);
            if (IsBandFM()) CAudioTuner::TuneTo(FMFreqX10(item.value), 0, nullptr);
            break;
        default: break;
        }
    });
}
