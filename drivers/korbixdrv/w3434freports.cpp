// The units' reports: zone reports and audio detection by sub-tag, and the counter blocks that
// say which sub-tags changed.
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/senseinputs.h"
#include "drivers/korbixdrv/w3434f.h"
#include "drivers/korbixdrv/w3434fzone.h"
#include "varkel/io/iopoint.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "w3434freports";
constexpr int kBadStatusLine = 21;
constexpr int kBadCountersLine = 59;
constexpr int kAudioDetectSubTag = 1;
constexpr int kZoneReportBytes = 12, kAudioDetectBytes = 17;
constexpr std::uint32_t kVolumeQuietMs = 700;
constexpr std::uint8_t kPowerBit = 0x80, kMuteBit = 0x10, kDoNotDisturbBit = 0x08, kWholeHouseBit = 0x04, kLoudnessBit = 0x02;

int Signed(std::uint8_t value) { return value > 15 ? value - 256 : value; }

}  // namespace

void CW3434F::HandleStatus(int unit, int subTag, const std::uint8_t* p, int n) {
    if (unit < 0 || unit >= kMaxUnits || subTag < 0 || subTag > kHighestSubTag) {
        AssertWrap(kSource, kBadStatusLine);
        return;
    }
    if (!p || n < 1) return;
    m_counters[static_cast<std::size_t>(unit)][static_cast<std::size_t>(subTag)] = p[0];
    if (subTag >= 2 && n >= kZoneReportBytes) TakeZoneReport(p);
    else if (subTag == kAudioDetectSubTag && n >= kAudioDetectBytes) TakeAudioDetect(p);
}

void CW3434F::TakeZoneReport(const std::uint8_t* p) {
    const int z = p[1] - 1;
    // A report of a zone the component does not have tells it nothing.
    if (z < 0 || z >= NZones()) return;
    CW3434FZone* zone = MatrixZone(z);
    const std::uint8_t flags = p[10];
    const bool power = flags & kPowerBit, mute = flags & kMuteBit, quiet = flags & kDoNotDisturbBit, loud = flags & kLoudnessBit;
    if (TraceOn()) {
        Trace(". zone %d  pwr:%d  src:%d, vol:%d", p[1], power ? 1 : 0, p[8], p[2]);
        Trace(".          mute:%d loud:%d  dnd:%d  whm:%d", mute ? 1 : 0, loud ? 1 : 0, quiet ? 1 : 0, flags & kWholeHouseBit ? 1 : 0);
    }
    const int source = p[8] - 1;
    if (source >= 0 && source < MaxSources() && zone->ActiveSourceID() != Source(source)->ID()) {
        Trace("> new source: %s", static_cast<const char*>(Source(source)->ConfigName()));
        zone->RegisterCurrentSource(Source(source)->ID());
    }
    if (power && !zone->IsOn()) {
        zone->RegisterIsOn(1, 1);
    } else if (!power && zone->IsOn()) {
        RememberSource(zone);
        zone->RegisterIsOn(0, 1);
    }
    // A volume command just sent is not undone by a report from before it; a report without a
    // scale has no volume to give.
    if (zone->m_commandTimer.Elapsed() > kVolumeQuietMs && p[3] != 0) zone->RegisterVolume(p[2] * 100 / p[3]);
    zone->RegisterMute(mute ? 1 : 0);
    for (int attribute : {kAttrBass, kAttrTreble}) {
        const int value = Signed(p[6 + attribute]);
        int& last = zone->m_reportedTone[static_cast<std::size_t>(attribute)];
        if (value == last) continue;
        last = value;
        zone->SoundAttrib(attribute, value * 4 + 50);
        BroadcastSound(zone);
    }
    zone->SoundAttrib(kAttrLoudness, loud ? 1 : 0);
    zone->SoundAttrib(kAttrDoNotDisturb, quiet ? 1 : 0);
    zone->m_bDoNotDisturb = quiet;
    BroadcastSound(zone);
}

void CW3434F::TakeAudioDetect(const std::uint8_t* p) {
    if (!m_pSenseInputs) return;
    for (int i = 1; i <= kSources; ++i) {
        CIOPoint* point = m_pSenseInputs->IOByDeviceID(i - 1);
        const int audio = p[i] & 1;
        if (!point || point->State() == audio) continue;
        Trace(". Src %d  audio:%d", i, audio);
        point->SetState(audio);
    }
}

void CW3434F::HandleCounters(int unit, const std::uint8_t* bytes, int n) {
    if (n != kCounterBytes || !bytes || unit < 0 || unit >= kMaxUnits) {
        AssertWrap(kSource, kBadCountersLine);
        return;
    }
    auto& stored = m_counters[static_cast<std::size_t>(unit)];
    if (bytes[0] == stored[0]) return;
    CKorbixI* bus = Bus();
    for (int tag = 1; tag <= kHighestSubTag; ++tag) {
        if (bytes[tag] == stored[static_cast<std::size_t>(tag)]) continue;
        Trace("DeltaCounter query: chassis %d subtag %d", unit, tag);
        if (bus) bus->QueuePacket(Query(unit, tag));
    }
    std::copy(bytes, bytes + kCounterBytes, stored.begin());
}
