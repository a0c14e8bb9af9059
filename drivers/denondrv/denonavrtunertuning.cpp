// The tuner's band, tuning, seek, multicast and preset commands, and the idle pass that paces
// HD tunes.
#include <cstdio>
#include <memory>
#include <string>

#include "drivers/denondrv/denonavr.h"
#include "drivers/denondrv/denonavrcommand.h"
#include "drivers/denondrv/denonavrmodel.h"
#include "drivers/denondrv/denonavrtuner.h"
#include "platform/clock.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr const char* kSource = "denonavrtuner";
constexpr int kBandGap = 1000;
constexpr int kHdSeekReplyTimeout = 2000;
constexpr int kSubChannelGap = 1000;
constexpr std::uint32_t kNoMultiCastPauseMs = 700;
constexpr std::uint32_t kNudgeMs = 100;
constexpr int kLastSatelliteChannel = 255;
// Above any band's tuning value (FM in kHz with the HD channel is at most 107990).
constexpr int kHighestValue = 9999999;

std::string Digits(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void CDenonAVRTuner::ClearTexts() {
    m_strStation.Empty();
    m_strArtist.Empty();
    m_strTitle.Empty();
}

void CDenonAVRTuner::ResetHdState() {
    m_nMultiCastCount = 0;
    m_pHeldSubChannel.reset();
    m_bDigital = 0;
}

int CDenonAVRTuner::FmTenths() const { return m_nHDSetting ? m_nFMFreq / 100 : m_nFMFreq; }

int CDenonAVRTuner::IsMainZone(CAudioZone* zone) const {
    return m_pReceiver && m_pReceiver->NZones() > 0 && (!zone || zone == m_pReceiver->Zone(0)) ? 1 : 0;
}

bool CDenonAVRTuner::HoldsSubChannel() const {
    const int type = m_pReceiver ? m_pReceiver->ComponentType() : 0;
    return denon::IsSeries11(type) || denon::IsSeries12(type) || denon::IsMarantzD(type) || type == 10139;
}

int CDenonAVRTuner::TunerFM(CAudioZone* zone) { return SelectBand(zone, true); }
int CDenonAVRTuner::TunerAM(CAudioZone* zone) { return SelectBand(zone, false); }

// Another zone than the main one has no band command: it is tuned to the band's frequency.
int CDenonAVRTuner::SelectBand(CAudioZone* zone, bool fm) {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (fm ? IsBandFM() : IsBandAM()) return 1;
        Trace(fm ? "\nTunerFM" : "\nTunerAM");
        m_nCurrentPreset = -1;
        if (IsHDTuner()) {
            ClearTexts();
            ResetHdState();
            Send(fm ? "TMHDFM" : "TMHDAM", kReplyTimeout, kBandGap);
        } else if (ComponentType() == 11033) {
            Send(fm ? "TMANFM" : "TMANAM");
        } else if (IsMainZone(zone)) {
            Send(fm ? "TMFM" : "TMAM");
        } else {
            TuneTo(fm ? m_nFMFreq : m_nAMFreq, 0, zone);
        }
    }
    return fm ? CAudioTuner::TunerFM(zone) : CAudioTuner::TunerAM(zone);
}

int CDenonAVRTuner::TuneTo(int value, int, CAudioZone*) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (!m_bOn || value < 0 || value > kHighestValue) return 0;
    Trace("\nTuneTo %d", value);
    m_nCurrentPreset = -1;
    if (IsXMTuner() || IsSiriusTuner()) {
        if (value < 1 || value > kLastSatelliteChannel) return 0;
        ClearTexts();
        m_nAMFreq = 0;
        m_nChannel = value;
        Send(Digits(IsXMTuner() ? "TFXM%03d" : "TFST%03d", value));
        return 1;
    }
    if (IsHDTuner()) {
        ClearTexts();
        ResetHdState();
        // FM in kHz with the sub-channel in the tens digit, FM in 10 kHz, or a value in the
        // base's units (FM 100 kHz, AM 100 Hz).
        if (value > 87000) {
            m_nPendingHdFrequency = value / 10 / 10 * 10;
            m_nPendingSubChannel = value / 10 % 10;
        } else if (value >= 8701 && value <= 10799 && value % 100 != 0) {
            m_nPendingHdFrequency = value;
            m_nPendingSubChannel = 0;
        } else {
            m_nPendingHdFrequency = value * 10;
            m_nPendingSubChannel = 0;
        }
        if (value > 87000) SetStatus(kStatusFM, value);
        else if (value > 5200) SetStatus(kStatusAM, value);
        else if (value < 1080) SetStatus(kStatusFM, value * 100);
        return 1;
    }
    Send(Digits(ComponentType() == 11033 ? "TFAN%06d" : "TF%06d", value * 10));
    return 1;
}

// Looked up outside the tuner's lock: the lookup takes the core's.
int CDenonAVRTuner::MainZoneTunerType() const {
    CDenonAVR* receiver = m_pReceiver;
    CAudioTuner* active = receiver && receiver->NZones() > 0 ? receiver->Zone(0)->ActiveTuner() : nullptr;
    return active ? active->ComponentType() : 0;
}

int CDenonAVRTuner::Seek(bool up) {
    const int activeType = MainZoneTunerType();
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (!m_pReceiver) return NudgeDisplay();
    std::string text;
    int replyTimeout = kReplyTimeout;
    if (m_pReceiver->ComponentType() < 10080) {
        // The older receivers seek with the tuner their main zone listens to.
        if (activeType == 11033) text = up ? "TFANUP" : "TFANDOWN";
        else if (activeType == 11007) text = up ? "TFUP" : "TFDOWN";
    } else if (IsHDTuner()) {
        ClearTexts();
        ResetHdState();
        (IsBandAM() ? m_nAMFreq : m_nFMFreq) = 0;
        text = up ? "TFHDUP" : "TFHDDOWN";
        replyTimeout = kHdSeekReplyTimeout;
    } else if (ComponentType() == 11033) {
        text = up ? "TFANUP" : "TFANDOWN";
    }
    if (text.empty()) return NudgeDisplay();
    m_nCurrentPreset = -1;
    m_nSeekFrequency = IsBandAM() ? m_nAMFreq : m_nFMFreq;
    m_seekTimer.Restart();
    Send(text, replyTimeout);
    return 1;
}

// The panels see the frequency move and come back, so the key press is not lost on them.
int CDenonAVRTuner::NudgeDisplay() {
    int& frequency = IsBandAM() ? m_nAMFreq : m_nFMFreq;
    const int step = IsBandAM() ? 10 : 2;
    frequency += step;
    CAudioServer::StateChanged(this);
    platform::Sleep(kNudgeMs);
    frequency -= step;
    CAudioServer::StateChanged(this);
    return 0;
}

int CDenonAVRTuner::MultiCastChannelUp(int channel) {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (!IsBandFM()) return 1;
        if (m_nMultiCastCount) {
            ClearTexts();
            Send(Digits("TFHDMC%d", m_nMultiCastCount < channel ? 1 : channel));
            return 1;
        }
    }
    platform::Sleep(kNoMultiCastPauseMs);
    MarkChanged();
    return 1;
}

int CDenonAVRTuner::MultiCastChannelDown(int channel) {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (!IsBandFM() || channel <= 0) return 1;
        if (m_nMultiCastCount) {
            Send(Digits("TFHDMC%d", channel));
            return 1;
        }
    }
    platform::Sleep(kNoMultiCastPauseMs);
    MarkChanged();
    return 1;
}

int CDenonAVRTuner::TuneToDevicePreset(CAudioZone*, int index) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (index < 0 || index >= kPresets) return 0;
    ClearTexts();
    if (IsBandFM() && m_nHDSetting) m_nFMFreq = FmTenths() * 100;
    ResetHdState();
    const char bank = static_cast<char>('A' + index / 8);
    const int number = index % 8 + 1;
    Trace("TuneToDevicePreset %d (%c%d)", index, bank, number);
    return Send("TPHD" + std::string(1, bank) + std::to_string(number));
}

void CDenonAVRTuner::OnComponentIdle() {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (m_nSeekFrequency && m_seekTimer.Elapsed() > kSeekSettleMs) m_nSeekFrequency = 0;
        if (m_pHeldSubChannel && m_hdTuneTimer.Elapsed() > m_nTuneWait) {
            // The receiver never reported the station's channels: ask what it is playing.
            Trace("> tune SubChannel timed out");
            m_pHeldSubChannel.reset();
            m_nSubChannel = 9;
            Send("HD?");
        }
        if (m_nPendingHdFrequency && m_hdPacingTimer.Elapsed() > kHdPacingMs) {
            Send(Digits("TFHD%06d", m_nPendingHdFrequency), kReplyTimeout, m_nPendingSubChannel ? kSubChannelGap : 0);
            if (m_nPendingSubChannel) {
                auto command = std::make_unique<CDenonAVRCommand>(Digits("TFHDMC%d", m_nPendingSubChannel).c_str());
                if (HoldsSubChannel()) m_pHeldSubChannel = std::move(command);
                else Send(command.release());
            }
            m_hdTuneTimer.Restart();
            m_hdPacingTimer.Restart();
            m_seekTimer.Restart();
            m_nPendingHdFrequency = 0;
            m_nPendingSubChannel = 0;
        }
        if (m_bCheckName && m_checkNameTimer.Elapsed() > m_nTuneWait) m_bCheckName = 0;
    }
    CAudioTuner::OnComponentIdle();
}
