// The receiver's reply lines: power, source, mute and the tuner's band and frequency, each for
// the main zone or, led by "RM2", for zone 2.
#include <cstdlib>
#include <string>

#include "drivers/adcomdrv/adcomgfr.h"
#include "drivers/adcomdrv/adcomgfrtuner.h"

namespace {

bool Takes(std::string& text, const char* prefix) {
    if (text.rfind(prefix, 0) != 0) return false;
    text.erase(0, std::char_traits<char>::length(prefix));
    return true;
}

struct CSourceText {
    const char* text;
    int input;
    const char* trace;
};

constexpr CSourceText kSourceTexts[] = {
    {"VID1", 0, ". Zone%d Source: VID1"}, {"VID2", 1, ". Zone%d Source: VID2"}, {"VID3", 2, ". Zone%d Source: VID3"},
    {"VID4", 3, ". Zone%d Source: VID4"}, {"CD", 4, ". Zone%d Source: CD"},     {"FM", 5, ". Zone%d Source: FM Tuner"},
    {"AM", 5, ". Zone%d Source: AM Tuner"},
};

// Digits as the receiver sends them; a run too long for any band is no frequency.
bool ReadNumber(const std::string& text, long* value) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

}  // namespace

void CAdcomGFR::ParseLine(const std::string& received) {
    std::string text = received.substr(0, received.find('\r'));
    Trace("receive Adcom MSG: %s", text.c_str());
    const int index = Takes(text, "RM2") ? 1 : 0;
    CAudioZone* zone = Zone(index);
    if (Takes(text, "PWR=")) {
        if (text == "ON") {
            Trace(". Zone%d Power: On", index);
            zone->RegisterIsOn(1, 1);
        } else if (text == "OFF") {
            if (zone->IsOn()) RegisterOff(zone);
            Trace(". Zone%d Power: Standby", index);
            zone->RegisterIsOn(0, 1);
        }
    } else if (Takes(text, "SOURCE=")) {
        OnSource(index, text);
    } else if (Takes(text, "MUTE=")) {
        if (text == "ON" || text == "OFF") {
            const int mute = text == "ON" ? 1 : 0;
            m_deviceMute[static_cast<std::size_t>(index)] = mute;
            Trace(mute ? ". Zone%d Mute: On" : ". Zone%d Mute: Off", index);
            zone->RegisterMute(mute);
        }
    } else if (Takes(text, "FM_FREQ=")) {
        long value = 0;
        if (ReadNumber(text, &value)) OnFrequency(true, value);
    } else if (Takes(text, "AM_FREQ=")) {
        long value = 0;
        if (ReadNumber(text, &value)) OnFrequency(false, value);
    } else if (Takes(text, "ADCOM ")) {
        Queue('V', 0);
    }
}

void CAdcomGFR::OnSource(int index, const std::string& text) {
    CAudioZone* zone = Zone(index);
    const CSourceText* found = nullptr;
    for (const CSourceText& entry : kSourceTexts)
        if (text == entry.text) found = &entry;
    if (!found) {
        zone->RegisterCurrentSource(-1);
        return;
    }
    Trace(found->trace, index);
    CAudioSource* source = Source(found->input);
    zone->RegisterCurrentSource(source->InputConfigured() ? source->ID() : -1);
    if (index != 0 || found->input != 5) return;
    // The main zone's tuner line also tells the band.
    const bool fm = text == "FM";
    m_bBandFM = fm ? 1 : 0;
    CAdcomGFRTuner* tuner = m_pTuner;
    if (!tuner) return;
    if (fm && !tuner->IsBandFM()) tuner->SetStatus(CAudioTuner::kStatusFM, m_nLastFM);
    if (!fm && tuner->IsBandFM()) tuner->SetStatus(CAudioTuner::kStatusAM, m_nLastAM);
}

// FM comes in 10 kHz and AM in kHz; the tuner counts 0.1 MHz and 0.1 kHz.
void CAdcomGFR::OnFrequency(bool fm, long value) {
    int frequency = 0;
    if (fm) {
        Trace(". FM freq: %.2f", static_cast<double>(value) * 0.01);
        frequency = static_cast<int>(value / 10);
    } else {
        Trace(". AM freq: %d", static_cast<int>(value));
        frequency = static_cast<int>(value * 10);
    }
    int& last = fm ? m_nLastFM : m_nLastAM;
    if (frequency == last) return;
    last = frequency;
    CAdcomGFRTuner* tuner = m_pTuner;
    if (tuner && m_bBandFM == (fm ? 1 : 0)) tuner->SetStatus(fm ? CAudioTuner::kStatusFM : CAudioTuner::kStatusAM, frequency);
}
