#include "drivers/bkdrv/bkct610tuner.h"

#include <algorithm>

#include "drivers/bkdrv/bkct610.h"
#include "varkel/bridgeclient.h"
#include "varkel/systemcomponentdef.h"

CBKCT610Tuner::CBKCT610Tuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CBKCT610Tuner::~CBKCT610Tuner() {
    if (m_pController) m_pController->ForgetTuner(this);
}

// Older files kept a link record of their own.
int CBKCT610Tuner::ReadData(CQMFile* file, int version) {
    if (version <= 51) {
        CBridgeClient old;
        if (!old.ReadClientData(file, version)) return 0;
    }
    return CAudioTuner::ReadData(file, version);
}

int CBKCT610Tuner::WriteData(CQMFile* file, int version) { return CAudioTuner::WriteData(file, version); }

std::string CBKCT610Tuner::Fill(std::string_view text, const CAudioZone* zone, int value) const {
    std::string filled(text);
    const std::string id = bkdip::Hex2(zone && zone->LogicalID() >= 0 ? zone->LogicalID() : 0);
    const std::string digits = bkdip::Hex2(value);
    if (const std::size_t at = filled.find("zz"); at != std::string::npos) filled.replace(at, 2, id);
    if (const std::size_t at = filled.find("xx"); at != std::string::npos && !digits.empty()) filled.replace(at, 2, digits);
    return filled;
}

int CBKCT610Tuner::Send(const std::string& text) const { return m_pController ? m_pController->Command(text) : 0; }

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

int CBKCT610Tuner::SeekUp(CAudioZone*) {
    Send("(0,S,I,0=18;)");
    return 1;
}

int CBKCT610Tuner::SeekDown(CAudioZone*) {
    Send("(0,S,I,0=E8;)");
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

// "R" with "Pzz=FF," and the zone's tuner items; a tuner without a controller hears nothing.
void CBKCT610Tuner::HandleDIPReply(char command, std::string_view body) {
    if (!m_pController || command != 'R' || body.empty() || body.front() != 'P') return;
    const bkdip::CDIPItem first = bkdip::ParseDIPItem(body, 1);
    if (!first.ok || first.value != 0xFF || body[first.next - 1] != ',') return;
    std::size_t at = first.next;
    while (at < body.size()) {
        const bkdip::CDIPItem item = bkdip::ParseDIPItem(body, at);
        if (!item.ok || item.next <= at) return;
        at = item.next;
        if (item.value < 0) continue;
        switch (item.key) {
        case 0x03:
            if (item.value == 0) CAudioTuner::TunerFM(nullptr);
            else if (item.value == 1) CAudioTuner::TunerAM(nullptr);
            break;
        case 0x08: {
            const int kHz = 10 * item.value + 510;
            Trace(". Tuner AM Frequency %d", kHz);
            if (IsBandAM()) CAudioTuner::TuneTo(kHz * 10, 0, nullptr);
            break;
        }
        case 0x09: {
            Trace(". Tuner FM Frequency %.1f", (item.value - 1) * 0.2 + 87.5);
            if (IsBandFM()) CAudioTuner::TuneTo(875 + 2 * (item.value - 1), 0, nullptr);
            break;
        }
        default: break;
        }
    }
}
