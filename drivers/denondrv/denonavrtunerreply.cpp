// The receiver's tuner report lines, as the tuner takes them in. Every field is read only as far
// as the line holds it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "drivers/denondrv/denonavrtuner.h"

namespace {

constexpr const char* kSource = "denonavrtuner";
constexpr std::uint32_t kHdReportSettleMs = 1000;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The digits at the start of the text (at most nine), or -1 when there are none.
int LeadingNumber(const std::string& text) {
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && i < 9 && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
    return i == 0 ? -1 : value;
}

// A number after blanks, or -1.
int NumberAfterBlanks(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? -1 : LeadingNumber(text.substr(start));
}

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void CDenonAVRTuner::ProcessReply(const char* line, int length) {
    if (!line || length < 1) return;
    const std::string text(line, strnlen(line, static_cast<std::size_t>(length)));
    if (text.size() < 2) return;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        const std::string head = text.substr(0, 2);
        const bool satellite = IsXMTuner() || IsSiriusTuner();
        if (head == "ST" || head == "XM") {
            if (satellite) SatelliteTextReply(text.substr(2));
        } else if (head == "TP") {
            PresetReply(text);
        } else if (head == "TM") {
            if (!satellite) BandReply(text);
        } else if (head == "TF") {
            if (satellite) ChannelReply(text);
            else if (IsHDTuner()) HdFrequencyReply(text);
            else FrequencyReply(text);
        } else if (head == "HD") {
            if (IsHDTuner()) HdReply(text);
        }
    }
    AnnounceRenamedPreset();
}

int CDenonAVRTuner::UpdateText(CLockedText* stored, const std::string& text, const char* trace) {
    Trace(trace, text.c_str());
    if (*stored == text.c_str()) return 0;
    *stored = text.c_str();
    return 1;
}

void CDenonAVRTuner::SatelliteTextReply(const std::string& rest) {
    int changed = 0;
    if (StartsWith(rest, "CH NAME")) changed = UpdateText(&m_strStation, TrimBlanks(rest.substr(7)), ". channel name: %s");
    else if (StartsWith(rest, "ARTIST")) changed = UpdateText(&m_strArtist, TrimBlanks(rest.substr(6)), ". artist: %s");
    else if (StartsWith(rest, "TITLE")) changed = UpdateText(&m_strTitle, TrimBlanks(rest.substr(5)), ". song: %s");
    if (changed) MarkChanged();
}

void CDenonAVRTuner::PresetReply(const std::string& line) {
    const std::string kind = line.substr(2, 2);
    if (IsXMTuner()) {
        if (kind == "XM") {
            Send("TFXM?");
            Send("XM?");
        }
        return;
    }
    if (IsSiriusTuner()) {
        if (kind == "ST") {
            Send("TFST?");
            Send("ST?");
        }
        return;
    }
    if (ComponentType() == 11033) {
        if (kind == "AN") Send("TFAN?");
        return;
    }
    if (!IsHDTuner()) return;
    // Banks A to G, numbers 1 to 8: the receiver's 56 presets.
    int index = -1;
    if (m_bUsePresets && line.size() >= 6 && line[4] >= 'A' && line[4] <= 'G' && line[5] >= '1' && line[5] <= '8')
        index = (line[4] - 'A') * 8 + (line[5] - '1');
    if (index != m_nCurrentPreset) {
        m_nCurrentPreset = index;
        m_nMultiCastCount = 0;
        m_nSubChannel = 0;
        Trace("> set CheckPresetName flag");
        m_bCheckName = 1;
        m_checkNameTimer.Restart();
        MarkChanged();
    }
    Trace(". HD Preset %s (%d)", line.substr(std::min<std::size_t>(4, line.size())).c_str(), index);
    if (StartsWith(line, "TPHD")) Send("TFHD?");
}

void CDenonAVRTuner::BandReply(const std::string& line) {
    std::string rest = line.substr(2);
    if (StartsWith(rest, "AN") || StartsWith(rest, "HD")) rest = rest.substr(2);
    if (rest == "FM") {
        Trace(". Tuner FM band");
        CAudioTuner::TunerFM(nullptr);
    } else if (rest == "AM") {
        Trace(". Tuner AM band");
        CAudioTuner::TunerAM(nullptr);
    }
}

// "TFXM" or "TFST" and the channel.
void CDenonAVRTuner::ChannelReply(const std::string& line) {
    const char* word = IsXMTuner() ? "TFXM" : "TFST";
    if (!StartsWith(line, word)) return;
    const int channel = LeadingNumber(line.substr(4));
    if (channel < 0) return;
    Trace(IsXMTuner() ? ". XM channel %d" : ". Sirius channel %d", channel);
    if (SetStatus(kStatusXM, channel)) ClearTexts();
}

// The digits after "TF" (or "TFAN") in 10 Hz for AM and 10 kHz for FM.
void CDenonAVRTuner::FrequencyReply(const std::string& line) {
    std::string rest = line.substr(2);
    if (StartsWith(rest, "AN")) rest = rest.substr(2);
    const int digits = LeadingNumber(rest);
    if (digits < 0) return;
    const int value = digits / 10;
    if (value > 5000) {
        Trace(". Tuner AM Frequency %d", value);
        SetStatus(kStatusAM, value);
    } else if (value > 850) {
        Trace(". Tuner FM Frequency %.1f", value * 0.1);
        SetStatus(kStatusFM, value);
    } else {
        return;
    }
    if (m_seekTimer.Elapsed() < kSeekSettleMs) MarkChanged();
    if (m_nSeekFrequency && value == m_nSeekFrequency) {
        // The seek ended where it began: tune it for the receiver to settle there.
        m_nSeekFrequency = 0;
        TuneTo(value, 0, nullptr);
    }
    m_seekTimer.Restart();
}

void CDenonAVRTuner::HdFrequencyReply(const std::string& line) {
    if (!StartsWith(line, "TFHD")) return;
    const std::string rest = line.substr(4);
    if (line.size() >= 10) {
        const int digits = LeadingNumber(rest);
        if (digits < 0) return;
        const int value = digits / 10;
        const bool settled = m_hdTuneTimer.Elapsed() > kHdReportSettleMs;
        int taken = 0;
        if (value > 5000) {
            Trace(". HD frequency AM %d", value / 10);
            if (settled) taken = SetStatus(kStatusAM, value);
        } else if (value > 850) {
            Trace(". HD frequency FM %.1f", value * 0.1);
            if (settled && value != FmTenths()) {
                const int status =
                    m_nHDSetting ? value * 100 + (m_nMultiCastCount ? m_nSubChannel * 10 : 0) : value;
                taken = SetStatus(kStatusFM, status);
            }
        }
        if (taken) ClearTexts();
        if (m_bCheckName) CheckPresetName();
        return;
    }
    if (StartsWith(rest, "MC") && rest.size() > 2 && IsDigit(rest[2]) && m_nMultiCastCount && !m_pHeldSubChannel) {
        const int subChannel = rest[2] - '0';
        Trace("..MultCh %d", subChannel);
        if (subChannel == m_nSubChannel) return;
        Trace("..m_iSubChannel %d -> %d", m_nSubChannel, subChannel);
        m_nSubChannel = subChannel;
        if (IsBandFM() && m_nHDSetting) {
            Trace("..>HD subchannel %d", subChannel);
            SetStatus(kStatusFM, FmTenths() * 100 + subChannel * 10);
        }
    }
}

void CDenonAVRTuner::HdReply(const std::string& line) {
    const std::string rest = line.substr(2);
    if (StartsWith(rest, "MLT")) {
        const std::string what = rest.substr(3);
        bool changed = false;
        if (StartsWith(what, " CURRENT")) {
            const int subChannel = NumberAfterBlanks(what.substr(8));
            if (subChannel >= 0 && subChannel != m_nSubChannel) {
                m_nSubChannel = subChannel;
                changed = true;
            }
        } else if (StartsWith(what, " CURRCH")) {
            const int subChannel = NumberAfterBlanks(what.substr(7));
            if (subChannel < 0) return;
            Trace(". MultiCh %d", subChannel);
            if (subChannel != m_nSubChannel && !m_pHeldSubChannel) {
                Trace(". m_iSubChannel %d -> %d", m_nSubChannel, subChannel);
                m_nSubChannel = subChannel;
                changed = true;
            }
        } else if (StartsWith(what, " CAST CH ")) {
            const int count = NumberAfterBlanks(what.substr(9));
            if (count < 0) return;
            changed = count != m_nMultiCastCount;
            m_nMultiCastCount = count;
            if (count > 0 && m_pHeldSubChannel) {
                Trace("> release MCast Channel command");
                Send(m_pHeldSubChannel.release());
                m_nSubChannel = 0;
                changed = true;
            }
        }
        if (changed) MoveToSubChannel(m_nSubChannel);
    } else if (StartsWith(rest, "MODE")) {
        const int digital = line.size() > 7 && line[7] == 'D' ? 1 : 0;
        if (digital && !m_bDigital) Trace(". > Digital");
        m_bDigital = digital;
    } else {
        const bool onStation = m_nFMFreq > 87000 || m_nAMFreq > 5200;
        int changed = 0;
        if (StartsWith(rest, "ST NAME")) changed = UpdateText(&m_strStation, TrimBlanks(rest.substr(7)), ". station name: %s");
        else if (StartsWith(rest, "ARTIST")) changed = UpdateText(&m_strArtist, TrimBlanks(rest.substr(6)), ". artist: %s");
        else if (StartsWith(rest, "TITLE")) changed = UpdateText(&m_strTitle, TrimBlanks(rest.substr(5)), ". song: %s");
        else if (StartsWith(rest, "ALBUM")) Trace(". album: %s", TrimBlanks(rest.substr(5)).c_str());
        if (changed && onStation) MarkChanged();
    }
}

void CDenonAVRTuner::MoveToSubChannel(int subChannel) {
    if (IsBandFM() && m_nHDSetting) {
        Trace(". >HD subchannel %d", subChannel);
        SetStatus(kStatusFM, FmTenths() * 100 + subChannel * 10);
        if (m_nFMFreq > 87000) MarkChanged();
    }
    if (m_bCheckName) CheckPresetName();
}
