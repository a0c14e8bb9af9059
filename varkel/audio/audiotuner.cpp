/*
 * Keeps a tuner's band, frequencies and on state, and publishes its changes. The base operations
 * act as if the device obeyed at once: they set the fields and report through SetStatus, the same
 * path a driver uses for real reports. SetStatus stores the value under the lock and, if it is
 * new, tells the audio listener and the object sinks. MarkChanged tells the same two without
 * comparing anything.
 */
#include "varkel/audio/audiotuner.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/sourceword.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverclient.h"

int CAudioTuner::SetStatus(int id, int value) {
    // Runs before the duplicate check, so a repeated report still selects its band: after FM 1011
    // and a switch to AM, another FM 1011 returns 0 but sets the band back to FM.
    switch (id) {
    case kStatusPower: m_bOn = value ? 1 : 0; break;
    case kStatusAM: m_nBand = kBandAM; m_nAMFreq = value; break;
    case kStatusFM: m_nBand = kBandFM; m_nFMFreq = value; break;
    case kStatusXM:
    case kStatusSirius: m_nBand = kBandSatellite; m_nChannel = value; break;
    }
    {
        // The lock ends with this block because it is not recursive: a listener or sink that
        // called Status while it was held would deadlock.
        std::lock_guard<std::mutex> lock(m_statusLock);
        auto found = m_status.find(id);
        // A first report counts as a change even when its value is 0, which Status also returns
        // for an id never reported.
        if (found != m_status.end() && found->second == value) return 0;
        m_status[id] = value;
    }
    CCallLog::Record("SetStatus(%d, %d, %d)", ID(), id, value);
    if (CAudioListener* listener = CAudioServer::Listener()) listener->SourceChanged(this);
    NotifyObjectSinks(ID(), kStateChanged);
    return 1;
}

void CAudioTuner::MarkChanged() {
    CCallLog::Record("MarkChanged(%d)", ID());
    m_bChanged = 1;
    if (CAudioListener* listener = CAudioServer::Listener()) listener->SourceChanged(this);
    NotifyObjectSinks(ID(), kStateChanged);
}

// Some tuners answer two kind questions (AM/FM with a satellite band, and the satellite band):
// the first that holds wins.
int CAudioTuner::SubSourceType() {
    int word = sourceword::kTuner;
    if (IsAMFMXMTuner()) word = sourceword::kAMFMXM;
    else if (IsAMFMSiriusTuner()) word = sourceword::kAMFMSirius;
    else if (IsXMTuner()) word = sourceword::kXM;
    else if (IsSiriusTuner()) word = sourceword::kSirius;
    else if (IsEuro50khzTuner()) word = sourceword::kEuro50kHz;
    else if (IsEuro100khzTuner()) word = sourceword::kEuro100kHz;
    // HD and preset flags are added to whichever kind was chosen above; storing is asked about
    // only when the tuner has device presets.
    if (IsHDTuner() || IsHDTunerStationFormat()) word |= sourceword::kHD;
    if (HasDevicePresets()) {
        word |= sourceword::kDevicePresets;
        if (StoresDevicePresets()) word |= sourceword::kStoresPresets;
    }
    return word;
}

// Every tuner with presets of its own offers "Use Global Presets" (0) in its choice list.
int CAudioTuner::HasDevicePresets() {
    // A scratch message: the choice list is written into it, then rewound to read its first
    // integer, the current choice. No list, or a choice of 0, means no device presets.
    CQMMSG choices(0, 0);
    if (!LoadConfigDropList(&choices)) return 0;
    choices.ResetRead();
    std::int32_t current = 0;
    return choices.GetInt(&current) && current != 0 ? 1 : 0;
}

// Falls back to XM for a tuner that reports no satellite kind at all.
int CAudioTuner::SatelliteStatus() {
    return IsSiriusTuner() || IsAMFMSiriusTuner() ? kStatusSirius : kStatusXM;
}

int CAudioTuner::Status(int id) const {
    std::lock_guard<std::mutex> lock(m_statusLock);
    auto found = m_status.find(id);
    return found == m_status.end() ? 0 : found->second;
}

int CAudioTuner::TunerOn() {
    m_bOn = 1;
    SetStatus(kStatusPower, 1);
    return 1;
}

int CAudioTuner::TunerOff() {
    m_bOn = 0;
    SetStatus(kStatusPower, 0);
    return 1;
}

int CAudioTuner::TunerAM(CAudioZone*) {
    m_nBand = kBandAM;
    // A frequency of 0 means none is known yet; the band then changes without a status report.
    if (m_nAMFreq) SetStatus(kStatusAM, m_nAMFreq);
    return 1;
}

int CAudioTuner::TunerFM(CAudioZone*) {
    m_nBand = kBandFM;
    if (m_nFMFreq) SetStatus(kStatusFM, m_nFMFreq);
    return 1;
}

// The current band decides what the value means, so choose the band first; anything but AM or FM
// takes it as a satellite channel.
int CAudioTuner::TuneTo(int value, int, CAudioZone*) {
    if (m_nBand == kBandAM) {
        m_nAMFreq = value;
        SetStatus(kStatusAM, value);
    } else if (m_nBand == kBandFM) {
        m_nFMFreq = value;
        SetStatus(kStatusFM, value);
    } else {
        m_nChannel = value;
        SetStatus(SatelliteStatus(), value);
    }
    return 1;
}

// Restores the tuning fields but not the status map, so Status does not show them until something
// is reported. The tuner's own fields change only when all four are read, though the component's
// part may already be loaded by then.
int CAudioTuner::ReadData(CQMFile* file, int version) {
    std::int32_t band, am, fm, channel;
    if (!CSystemComponent::ReadData(file, version) || !file->ReadInt(band) || !file->ReadInt(am) ||
        !file->ReadInt(fm) || !file->ReadInt(channel))
        return 0;
    m_nBand = band;
    m_nAMFreq = am;
    m_nFMFreq = fm;
    m_nChannel = channel;
    return 1;
}

int CAudioTuner::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && file->WriteInt(m_nBand) && file->WriteInt(m_nAMFreq) &&
                   file->WriteInt(m_nFMFreq) && file->WriteInt(m_nChannel)
               ? 1
               : 0;
}

// A null client counts as not legacy.
int CAudioTuner::IsLegacyClient(const CServerClient* client) const { return client ? client->IsLegacy() : 0; }

void CAudioTuner::Display(int line, const CQMString& title, const CQMString& text) {
    CCallLog::Record("Display(%d, %d, %s, %s)", ID(), line, NarrowText(title).c_str(), NarrowText(text).c_str());
}
