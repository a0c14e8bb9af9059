/*
 * Translates between zone and source objects and the fixed records of a controller's memory image.
 * Decoding copies the settings picked by the feature bits into the objects, and it does not test
 * checksums itself, so ChecksumsOk has to be asked first. Encoding overwrites the known bytes of a
 * record and reseals it. Trigger bytes share one block, so SealTriggers must follow the last
 * EncodeZone.
 */
#include "drivers/kevadrv/r39image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "drivers/kevadrv/kevar47features.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kZoneBase = 0x000;
constexpr int kNameBase = 0x100;
constexpr int kSourceBase = 0x200;
constexpr int kTriggerBase = 0x400;
constexpr int kInputLevelOffset = 6;


void TraceSet(CTraceProducer* trace, bool set, const char* setText, const char* clearText) {
    trace->Trace("%s", set ? setText : clearText);
}

// The values of a zone record as the trace lists them, read or about to be written.
void TraceZone(CTraceProducer* trace, const std::uint8_t* r, std::uint8_t trigger, bool withDoorbellVolume) {
    if (!trace) return;
    trace->Trace("Max volume:            %3d", CR39Image::FromDevice(r[4]));
    trace->Trace("Min turn on vol:       %3d", CR39Image::FromDevice(r[5]));
    trace->Trace("Max turn on vol:       %3d", CR39Image::FromDevice(r[6]));
    trace->Trace("Page turn on vol:      %3d", CR39Image::FromDevice(r[2]));
    TraceSet(trace, r[10] & 3, "WHM:                    On", "WHM:                   Off");
    trace->Trace("Balance right:          %2d", r[9]);
    trace->Trace("Balance left:           %2d", r[8]);
    TraceSet(trace, r[13] & 1, "WHP:                   Set", "WHP:               Not Set");
    for (int g = 1; g <= 7; ++g)
        trace->Trace((r[13] >> g) & 1 ? "Page Group %d:          Set" : "Page Group %d:      Not Set", g);
    TraceSet(trace, r[14] & 1, "Page Group 8:          Set", "Page Group 8:      Not Set");
    TraceSet(trace, r[14] & 2, "Page Group 9:          Set", "Page Group 9:      Not Set");
    TraceSet(trace, r[14] & 4, "Doorbell:              Set", "Doorbell:          Not Set");
    if (withDoorbellVolume) trace->Trace("Doorbell volume:        %2d", CR39Image::FromDevice(r[3]));
    trace->Trace("Trigger          %d", trigger);
}

}  // namespace

std::uint8_t CR39Image::Checksum(const std::uint8_t* record) {
    unsigned sum = 0;
    for (int i = 0; i < kRecord - 1; ++i) sum += record[i];
    // A sum of 0x1F0 gives 0x10; when the low byte of the sum is 0, the cast turns 0x100 into 0.
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

bool CR39Image::ChecksumsOk() const {
    auto sealed = [&](int offset) {
        // Adding up all 16 bytes, checksum included, needs no separate comparison: an intact
        // record gives a low byte of 0.
        unsigned sum = 0;
        for (int i = 0; i < kRecord; ++i) sum += m_bytes[offset + i];
        return (sum & 0xFF) == 0;
    };
    for (int k = 0; k < kZones; ++k)
        if (!sealed(kZoneBase + kRecord * k) || !sealed(kNameBase + kRecord * k)) return false;
    for (int j = 0; j < kSources; ++j)
        if (!sealed(kSourceBase + kRecord * j)) return false;
    return sealed(kTriggerBase);
}

// Volume 100 maps to 28, 50 to 68 and 0 to 108. The 101 volumes share 81 device values, so some
// come back changed: 99 is cut to 28, which reads as 100.
int CR39Image::ToDevice(int volume) { return static_cast<int>((100 - volume) * 0.8 + 28); }

// Values of 28 or less read as 100; above that, each device step is worth 1.25, rounded half up,
// so 68 gives 50.
int CR39Image::FromDevice(int value) {
    const double n = (value - 28) * 1.25;
    return 100 - (n > 0 ? static_cast<int>(std::floor(n + 0.5)) : 0);
}

// A setting whose feature bit is clear keeps its present value, and so does trigger.
void CR39Image::DecodeZone(int k, CAudioZone* zone, int features, std::uint8_t& trigger,
                           CTraceProducer* trace) const {
    const std::uint8_t* r = Record(kZoneBase + kRecord * k);
    if (features & kMaxVol) zone->SetMaxVolume(FromDevice(r[4]));
    if (features & kMaxTurnOn) zone->m_nMaxVolTurnOn = FromDevice(r[6]);
    if (features & kMinTurnOn) zone->m_nMinVolTurnOn = FromDevice(r[5]);
    if (features & kPageVol) zone->m_nPageVolTurnOn = FromDevice(r[2]);
    if (features & kWholeHouse) zone->m_nWHM = r[10] & 3;
    if (features & kBalance) {
        // One signed number stands for two bytes: left is positive and right negative, so a right
        // byte of 3 gives -3. If both bytes are set, the balance stays as it was.
        if (r[8] && !r[9]) zone->m_nBalance = r[8];
        else if (r[9] && !r[8]) zone->m_nBalance = -r[9];
        else if (!r[8] && !r[9]) zone->m_nBalance = 0;
    }
    if (features & kPageGroups) zone->m_nZnPageGroup = (r[14] & 7) * 256 + r[13];
    if (features & kDoorbell) {
        zone->m_nZnDB = (r[14] >> 2) & 1;
        zone->m_nZnDBVolume = FromDevice(r[3]);
    }
    if (features & kTrigger) trigger = m_bytes[kTriggerBase + k];
    TraceZone(trace, r, m_bytes[kTriggerBase + k], false);
}

// Bytes 0 and 1 and the upper six bits of bytes 11 and 12 keep what the image already holds, so
// the image should be filled from the device before encoding.
void CR39Image::EncodeZone(int k, const CAudioZone* zone, std::uint8_t trigger, CTraceProducer* trace) {
    std::uint8_t* r = Record(kZoneBase + kRecord * k);
    r[2] = static_cast<std::uint8_t>(ToDevice(zone->m_nPageVolTurnOn));
    r[3] = static_cast<std::uint8_t>(ToDevice(zone->m_nZnDBVolume));
    r[4] = static_cast<std::uint8_t>(ToDevice(zone->MaxVolume()));
    r[5] = static_cast<std::uint8_t>(ToDevice(zone->m_nMinVolTurnOn));
    r[6] = static_cast<std::uint8_t>(ToDevice(zone->m_nMaxVolTurnOn));
    r[7] = 0;
    r[8] = static_cast<std::uint8_t>(zone->m_nBalance > 0 ? zone->m_nBalance : 0);
    r[9] = static_cast<std::uint8_t>(zone->m_nBalance < 0 ? -zone->m_nBalance : 0);
    // Whole-house mode is a two-bit value, stored as it is so that it reads back the same.
    r[10] = static_cast<std::uint8_t>(zone->m_nWHM & 3);
    r[11] &= 0xFC;
    r[12] &= 0xFC;
    r[13] = static_cast<std::uint8_t>(zone->m_nZnPageGroup & 0xFF);
    // Page group bits 8 and 9 share this byte with the doorbell flag in bit 2. Groups 0x2A1 with
    // the doorbell on give 0xA1 in byte 13 and 6 here.
    r[14] = static_cast<std::uint8_t>(((zone->m_nZnPageGroup >> 8) & 3) | (zone->m_nZnDB ? 4 : 0));
    // Sealing comes last, since a later change to the record would break its checksum.
    Seal(r);

    std::uint8_t* name = Record(kNameBase + kRecord * k);
    CQMString text = zone->Name();
    text.TrimLeft(" ");
    text.TrimRight(" ");
    // The cut to 15 characters leaves byte 15 free for the checksum.
    const std::string bytes(static_cast<const char*>(text.Left(kNameChars)));
    // Clearing first keeps the tail of a longer old name from surviving: "Den" is followed by
    // twelve zeros.
    std::memset(name, 0, kRecord - 1);
    std::memcpy(name, bytes.data(), bytes.size());
    Seal(name);

    m_bytes[kTriggerBase + k] = trigger;
    TraceZone(trace, r, trigger, true);
}

void CR39Image::DecodeSource(int j, CAudioSource* source, int features) const {
    const std::uint8_t* r = Record(kSourceBase + kRecord * j);
    if (features & kIRRouting) source->SetIRPortRouting(r[0]);
    // The level is stored shifted by 6 to keep the byte from going negative: byte 0 reads as -6
    // and byte 10 as 4.
    if (features & kInputLevel) source->SetAudioInputValue(CQMString(std::to_string(r[1] - kInputLevelOffset).c_str()));
}

void CR39Image::EncodeSource(int j, const CAudioSource* source) {
    std::uint8_t* r = Record(kSourceBase + kRecord * j);
    r[0] = static_cast<std::uint8_t>(source->IRPortRouting() & 0xFF);
    // Text that does not start with a number counts as level 0 and is stored as 6.
    r[1] = static_cast<std::uint8_t>(std::atoi(static_cast<const char*>(source->AudioInputValue())) + kInputLevelOffset);
    Seal(r);
}

void CR39Image::SealTriggers() { Seal(Record(kTriggerBase)); }
