/*
 * Turns band and seek requests into commands queued on the linked AVP700, and its frequency
 * answers into the base tuner's band and frequency. A band request updates the base class at once,
 * while a frequency is taken only from an answer that ParseTunerReply accepts. With no controller
 * linked nothing is sent, though the band and seek calls still return 1.
 */
#include "drivers/arcamdrv/arcamAVP700Tuner.h"

#include "drivers/arcamdrv/arcamAVP700.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kFMLow = 87, kFMHigh = 108;  // MHz
constexpr int kAMLow = 5, kAMHigh = 17;    // hundreds of kHz

}  // namespace

CArcamAVP700Tuner::CArcamAVP700Tuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CArcamAVP700Tuner::~CArcamAVP700Tuner() = default;

int CArcamAVP700Tuner::ReadData(CQMFile* file, int version) { return CAudioTuner::ReadData(file, version); }

int CArcamAVP700Tuner::WriteData(CQMFile* file, int version) { return CAudioTuner::WriteData(file, version); }

int CArcamAVP700Tuner::TunerAM(CAudioZone* zone) {
    if (IsBandAM()) return 1;
    QueueBand(zone, '7');
    CAudioTuner::TunerAM(nullptr);
    return 1;
}

int CArcamAVP700Tuner::TunerFM(CAudioZone* zone) {
    if (IsBandFM()) return 1;
    QueueBand(zone, '6');
    CAudioTuner::TunerFM(nullptr);
    return 1;
}

int CArcamAVP700Tuner::SeekUp(CAudioZone*) {
    if (m_pController) m_pController->QueueCommand("9~1");
    return 1;
}

int CArcamAVP700Tuner::SeekDown(CAudioZone*) {
    if (m_pController) m_pController->QueueCommand("9~0");
    return 1;
}

// Queues nothing and ignores its arguments; the result is only the tuner's on flag.
int CArcamAVP700Tuner::TuneTo(int, int, CAudioZone*) { return m_bOn; }

void CArcamAVP700Tuner::QueueBand(CAudioZone* zone, char band) {
    if (!m_pController) return;
    const int zoneIndex = m_pController->ZoneIndex(zone);
    if (zoneIndex == 0 || zoneIndex == 1)
        m_pController->QueueCommand(std::string{'1', static_cast<char>('1' + zoneIndex), band});
}

// "@", one byte, then the frequency: "0" + its MHz and "0" + its hundredths (FM), or "0" + its
// hundreds of kHz and "0" + the rest (AM); a rest above 99 is no frequency. Worked in whole numbers, so 100.70 MHz is 1007.
void CArcamAVP700Tuner::ParseTunerReply(const std::uint8_t* answer, int length) {
    // Five bytes are the "@", one byte, the two frequency bytes and the end byte, which the caller
    // has already set to 0.
    if (!answer || length < 5) return;
    const int hi = answer[2] - '0';
    const int lo = answer[3] - '0';
    if (lo < 0 || lo > 99) return;
    if (hi >= kFMLow && hi <= kFMHigh) {
        // Bytes 148 and 118 give 100 and 70, so 10070 hundredths; the division by ten below passes
        // 1007 and drops the last digit.
        const int hundredths = hi * 100 + lo;
        Trace(". Tuner FM Frequency %.2f", hundredths / 100.0);
        CAudioTuner::TunerFM(nullptr);
        CAudioTuner::TuneTo(hundredths / 10, 0, nullptr);
    } else if (hi >= kAMLow && hi <= kAMHigh) {
        // Bytes 58 and 58 give 10 and 10, so 1010 kHz, handed on as 10100.
        const int kHz = hi * 100 + lo;
        Trace(". Tuner AM Frequency %d", kHz);
        CAudioTuner::TunerAM(nullptr);
        CAudioTuner::TuneTo(kHz * 10, 0, nullptr);
    }
}
