// The internal tuner's reports: frequencies, HD multicast and reception, presets, station texts;
// and the multicast queries that follow a tuning on an HD tuner.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "drivers/marantzdrv/marantzsr.h"
#include "drivers/marantzdrv/marantzsrtuner.h"
#include "drivers/marantzdrv/marantztext.h"
#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

using marantz::At;
using marantz::NumberAt4;

namespace {

// Reports in the receiver's units: kHz on AM, 10 kHz on FM, or a satellite channel.
constexpr int kMaxChannel = 511;
constexpr int kAMLow = 520, kAMHigh = 1710;
constexpr int kFMLow = 8750, kFMHigh = 10799;
constexpr std::uint32_t kRetuneMs = 3000;
constexpr std::size_t kMaxBlankText = 11;

}  // namespace

void CMarantzSRTuner::ProcessReply(const char* text, int length) {
    if (!text || length <= 0) return;
    const std::string reply(text, strnlen(text, static_cast<std::size_t>(length)));
    if (reply.size() < 4) return;
    const std::string key = reply.substr(0, 3);
    if (key == "TFQ" || key == "MTF") FrequencyReport(reply);
    else if (key == "TMC" || key == "MMC") MultiCastReport(reply);
    else if (reply.compare(0, 4, "SST*") == 0) ReceptionReport(reply);
    else if (key == "TPR" || key == "MTP") PresetReport(reply);
    else if (key == "CHN" || key == "ARN" || key == "SON") TextReport(reply);
}

int CMarantzSRTuner::FMFrequencyX10() const {
    const int frequency = FreqX10FM();
    return frequency > kFMHigh / 10 ? frequency / 100 : frequency;
}

void CMarantzSRTuner::FrequencyReport(const std::string& text) {
    const char separator = text[3];
    int tuner = 0;
    if ((m_cInput == 'F' || m_cInput == 'E') && (separator == ':' || separator == '=')) tuner = 1;
    if (m_cInput == 'J' && (separator == '*' || separator == '#')) tuner = 2;
    const std::optional<int> number = NumberAt4(text);
    if (!number) return;
    const int v = *number;
    if (v >= 1 && v <= kMaxChannel) {
        if (IsXMTuner()) {
            Trace(". XM Channel %d", v);
            SetStatus(kStatusXM, v);
        } else if (IsSiriusTuner()) {
            Trace(". Sirius Channel %d", v);
            SetStatus(kStatusSirius, v);
        }
    } else if (v >= kAMLow && v <= kAMHigh && tuner) {
        Trace(". Tuner%d AM Freq %d", tuner, v);
        if (SetStatus(kStatusAM, v * 10)) ClearTextInfo();
        MarkChanged();
    } else if (v >= kFMLow && v <= kFMHigh && tuner) {
        Trace(". Tuner%d FM Freq %.1f", tuner, v / 100.0);
        if (!m_bHD) {
            SetStatus(kStatusFM, v / 10);
        } else {
            if (SetStatus(kStatusFM, v * 10)) ClearTextInfo();
            // A tuning made at the receiver: its multicast is asked as after our own.
            if (m_nQueryCountdown == 0 && m_tunerTimer.Elapsed() > kRetuneMs) m_nQueryCountdown = 4;
            m_tunerTimer.Restart();
        }
        MarkChanged();
    }
}

void CMarantzSRTuner::MultiCastReport(const std::string& text) {
    if (!m_bHD || text[1] != 'M' || text[2] != 'C') return;
    const std::optional<int> channel = NumberAt4(text);
    if (!channel) return;
    if (m_nQueryCountdown == 0 && !m_bQuerySent && *channel != m_nMultiCast) m_nQueryCountdown = 1;
    if (!m_bQuerySent && *channel == m_nMultiCast) return;
    Trace(". MultCast Ch. %d", *channel);
    m_nMultiCast = *channel;
    m_nMultiCastChannel = *channel;
}

void CMarantzSRTuner::ReceptionReport(const std::string& text) {
    if (!m_bHD) return;
    const std::optional<int> state = NumberAt4(text);
    if (!state) return;
    m_bDigital = *state > 0 ? 1 : 0;
    Trace(m_bDigital ? ". digital  (%d)" : ". analog  (%d)", static_cast<int>(m_tunerTimer.Elapsed()));
    if (!m_bQuerySent) return;
    if (IsBandFM()) {
        Trace("> update MultiCast");
        const int frequency = FMFrequencyX10() * 100;
        if (m_bDigital && m_nMultiCast >= 1) {
            SetStatus(kStatusFM, m_nMultiCast * 10 + frequency);
            if (m_nCurrentDevicePreset >= 0) UpdatePresetName(m_nCurrentDevicePreset);
        } else {
            SetStatus(kStatusFM, frequency);
        }
    }
    m_bQuerySent = 0;
    if (m_bDigital) m_nQueryCountdown = 0;
}

void CMarantzSRTuner::PresetReport(const std::string& text) {
    const int type = ComponentType();
    if (type != marantz::kInternalTuner && type != marantz::kInternalHDTuner) return;
    const std::optional<int> preset = NumberAt4(text);
    if (!preset) return;
    Trace(". Preset %d", *preset);
    if (m_nPresetMode != 1) return;
    const int position = *preset - 1;
    if (position != m_nCurrentDevicePreset) UpdatePresetName(position);
    m_nCurrentDevicePreset = position;
    MarkChanged();
}

// A preset the user did not name is named after what it tunes: "FM 98.5", "FM 98.5-2", "AM 1010".
void CMarantzSRTuner::UpdatePresetName(int position) {
    const int type = ComponentType();
    if (!m_pNames || (type != marantz::kInternalTuner && type != marantz::kInternalHDTuner) || position < 0 ||
        position >= kMaxPresets || (*m_pNamed)[static_cast<std::size_t>(position)])
        return;
    CQMString& stored = (*m_pNames)[static_cast<std::size_t>(position)];
    const std::string name = NarrowText(stored);
    const int frequency = name.size() > 2 ? static_cast<int>(std::lround(std::atof(name.c_str() + 2) * 10)) : 0;
    const std::size_t n = name.size();
    const int channel = n >= 2 && name[n - 2] == '-' ? std::atoi(name.c_str() + n - 1) : -1;
    Trace("UpdatePresetName: %s,  freq %d  multi %d", name.c_str(), frequency, channel);
    CQMString renamed;
    if (IsBandFM()) {
        const int current = FMFrequencyX10();
        if (frequency == current && (m_nMultiCast <= 0 || channel == m_nMultiCast)) return;
        if (m_nMultiCast > 0) renamed.Format("FM %.1f-%d", current / 10.0, m_nMultiCast);
        else renamed.Format("FM %.1f", current / 10.0);
    } else if (IsBandAM()) {
        if (m_nAMFreq == frequency) return;
        renamed.Format("AM %d", m_nAMFreq / 10);
    } else {
        return;
    }
    Trace("> Rename Preset: %s", NarrowText(renamed).c_str());
    stored = renamed;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    if (!m_pReceiver) return;
    for (int i = 0; i < 2 && i < m_pReceiver->NZones(); ++i)
        if (m_pReceiver->Zone(i)->ActiveTuner()) m_pReceiver->Zone(i)->NotifyDevicePresets();
}

void CMarantzSRTuner::TextReport(const std::string& text) {
    const char separator = text[3];
    const bool mine = (IsXMTuner() && separator == ':') || (IsSiriusTuner() && separator == '#') ||
                      (m_bHD && separator == '*');
    if (!mine) return;
    std::string value = text.substr(4);
    if (value.size() <= kMaxBlankText && value.find_first_not_of(' ') == std::string::npos) value.clear();
    CLockedText* stored = nullptr;
    switch (text[0]) {
        case 'C':
            Trace(". channel name: %s", value.c_str());
            stored = &m_strStation;
            break;
        case 'A':
            Trace(". artist: %s", value.c_str());
            stored = &m_strArtist;
            break;
        default:
            Trace(". song: %s", value.c_str());
            stored = &m_strTitle;
            break;
    }
    if (NarrowText(*stored) == value) return;
    *stored = value.c_str();
    MarkChanged();
}

// After a tuning the HD tuner's multicast and reception are asked at about 2, 4.5, 6.5 and 8 s.
void CMarantzSRTuner::OnComponentIdle() {
    const std::uint32_t t = m_tunerTimer.Elapsed();
    const int n = m_nQueryCountdown;
    if ((n > 3 && t > 2000) || (n > 2 && t > 4500) || (n > 1 && t > 6500) || (n > 0 && t > 8000)) {
        if (m_bHD) {
            Trace(">Query MultiCast");
            Send("TMC:?");
            Send("SST*?");
            m_bQuerySent = 1;
        }
        --m_nQueryCountdown;
    }
    CAudioTuner::OnComponentIdle();
}
