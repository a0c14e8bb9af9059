// How the receiver's reports become zone state.
#include "integra.h"

#include "integrai.h"
#include "integramodels.h"
#include "integrawords.h"
#include "integraxm.h"
#include "integrazone.h"
#include "varkel/audio/audiosource.h"

using namespace integra;

namespace {
constexpr std::uint32_t kVolumeSettleMs = 1000;
constexpr std::uint32_t kSourceSettleMs = 1200;
// The source code a zone reports when it is off, not an input.
constexpr int kZoneOff = 0x7F;
constexpr int kListenModeAttrib = 2;
constexpr int kLateNightAttrib = 3;
constexpr int kMaxLateNight = 2;

const char* const kPowerTraces[kZones] = {". Main Zone Power: %d", ". zone 2 Power: %d", ". zone 3 Power: %d",
                                          ". zone 4 Power: %d"};
const char* const kMuteTraces[kZones] = {". main zone Mute: %d", ". zone 2 Mute: %d", ". zone 3 Mute: %d",
                                         ". zone 4 Mute: %d"};

// "N/A": the receiver cannot say now.
bool NotAvailable(const std::string& param) { return !param.empty() && param[0] == 'N'; }
}  // namespace

// Splits a report into its three-letter word and its parameter and hands it to one handler. A text
// needs at least six characters: "!1", the word and one character of parameter. The word also
// tells the zone, and ZoneOfWord is negative when the word is not of that kind.
void CIntegra::ProcessISCPMessage(const std::string& text) {
    // Restarted before the checks, so even a text that is dropped below counts as a sign of life.
    m_messageTimer.Restart();
    if (text.size() < 6 || text.compare(0, 2, "!1") != 0) return;
    const std::string word = text.substr(2, 3);
    const std::string param = text.substr(5);
    // Parsed as hex for the handlers that take a number, so "2A" is 42; tuning reports are passed
    // on as whole text instead.
    const int value = HexValue(param);
    int zone;
    if ((zone = ZoneOfWord(word, kVolume)) >= 0) ApplyVolumeReport(zone, value);
    else if ((zone = ZoneOfWord(word, kSourceSelect)) >= 0) ApplySourceReport(zone, value);
    else if ((zone = ZoneOfWord(word, kTuning)) >= 0) ApplyTuningReport(zone, text);
    else if ((zone = ZoneOfWord(word, kPower)) >= 0) ApplyPowerReport(zone, value);
    else if ((zone = ZoneOfWord(word, kMute)) >= 0) ApplyMuteReport(zone, value);
    else if (word == "LMD") ApplyListenModeReport(param, value);
    else if (word == "LTN") ApplyLateNightReport(param, value);
}

// A volume report that would undo a change still on its way is ignored.
void CIntegra::ApplyVolumeReport(int zone, int value) {
    CIntegraInterface* link = Link();
    if (zone >= NZones() || !link) return;
    // While a volume command for this zone is still queued, the report describes the level before
    // it.
    if (link->HasVolumeCommand(zone)) Trace(". Commands in Q. ignoring MVL");
    else if (m_volumeTimer.Elapsed() < kVolumeSettleMs) Trace(". ignoring MVL");
    else Zone(zone)->RegisterVolume(value);
}

// The first source with the code wins; null when the receiver has none, and callers must test for
// it.
CAudioSource* CIntegra::SourceWithCode(int code) const {
    for (int i = 0; i < MaxSources(); ++i)
        if (Source(i)->InputID() == code) return Source(i);
    return nullptr;
}

// A report that contradicts a selection made moments ago only confirms the zone is on; before any
// selection every report counts.
void CIntegra::ApplySourceReport(int zone, int code) {
    CIntegraZone* target = IntegraZone(zone);
    if (!target) return;
    if (code == kZoneOff) {
        target->RegisterIsOn(0, 0);
        target->m_nReportedPower = 0;
        return;
    }
    // FM and AM arrive as separate codes but share one source. The band has to be saved before the
    // code is folded, or it would be lost.
    if (code == kInputFm || code == kInputAm) {
        m_nTunerBand = code;
        code = kInputAmFm;
    }
    CAudioSource* source = SourceWithCode(code);
    if (!source) return;
    Trace(". zone %d source: %s", zone + 1, IntegraInputName(code));
    if (source->ID() != target->ActiveSourceID()) Trace("> new source: %s", IntegraInputName(code));
    // -1 means that no source has been requested for the zone yet.
    const int requested = m_requestedSource[zone];
    // If a new input was requested 500 ms ago and the old one is still reported, the old one is
    // not registered; once 1200 ms have passed, the receiver's word counts again.
    if (requested != -1 && m_sourceChangeTimer.Elapsed() < kSourceSettleMs && code != requested) {
        if (target->m_nReportedPower) {
            target->RegisterIsOn(1, 1);
            Trace("> RegisterIsOn");
        }
    } else if (target->m_nReportedPower) {
        // Power was already reported on, so the source and the on state are registered together;
        // without it, the branch below registers the source alone.
        target->RegisterSourceIsOn(source->ID());
        Trace("> RegisterSourceIsOn");
    } else {
        target->RegisterCurrentSource(source->ID());
        Trace("> RegisterCurrentSource");
    }
}

// The AM/FM tuner reads tuning reports itself; a satellite tuner gets them from here while its
// input is selected, because the receiver reports its channel with the same word.
void CIntegra::ApplyTuningReport(int zone, const std::string& text) {
    if (zone >= NZones()) return;
    const int active = Zone(zone)->ActiveSourceID();
    // A negative id means the zone has no active source.
    if (active < 0 || (active == m_tunerSource[kTunerAmFm] && m_tuners[kTunerAmFm])) return;
    const bool xm = active == m_tunerSource[kTunerXm];
    // The cast gives null for an empty slot as well as for a tuner of another class.
    auto* satellite = dynamic_cast<CIntegraXM*>(m_tuners[xm ? kTunerXm : kTunerSirius]);
    // Sirius is the default slot whenever XM is not active, so the active source must still be
    // checked against it.
    if (!satellite || (!xm && active != m_tunerSource[kTunerSirius])) return;
    Trace(xm ? "> send to XMTuner" : "> send to SiriusTuner");
    satellite->ProcessTunerReport(text);
}

// A zone that reports itself on is asked for its source; the source report turns it on.
void CIntegra::ApplyPowerReport(int zone, int value) {
    CIntegraZone* target = IntegraZone(zone);
    if (!target) return;
    Trace(kPowerTraces[zone], value);
    // This zone records the reported power even when it equals the current state and the method
    // returns below.
    if (zone == 1) target->m_nReportedPower = value;
    if (value == target->IsOn()) return;
    // Must be set before the query: ApplySourceReport reads it to decide whether the answer turns
    // the zone on.
    target->m_nReportedPower = value;
    if (value) {
        Query(ZoneText(zone, kSourceSelect, "QSTN"));
        return;
    }
    target->RegisterIsOn(0, 0);
    if (zone <= 1) Trace("> RegisterIsOn(FALSE)");
}

void CIntegra::ApplyMuteReport(int zone, int value) {
    Trace(kMuteTraces[zone], value);
    if (zone < NZones()) Zone(zone)->RegisterMute(value);
}

// The position of a code within a category, or -1 when the category is missing or does not contain
// it.
int CIntegra::OptionWithCode(int category, int code) {
    CModeCategory* mode = ModeCategory(category);
    for (int i = 0, n = mode ? mode->NOptions() : 0; i < n; ++i)
        if (mode->OptionBYTE(i) == code) return i;
    return -1;
}

void CIntegra::BroadcastMainZoneAttribs() {
    m_bSoundAttribsChanged = 1;
    BroadcastZoneSoundAttribs(Zone(0), nullptr);
}

void CIntegra::ApplyListenModeReport(const std::string& param, int value) {
    if (NotAvailable(param)) {
        Query("!1LMDQSTN");
        return;
    }
    Trace(". %s", IntegraListenModeName(value, ComponentType()));
    if (NZones() == 0) return;
    // The code is looked up in each category, and a category without it gets -1, so its earlier
    // choice does not linger.
    Zone(0)->SoundAttrib(kListenModeAttrib, OptionWithCode(0, value));
    if (ComponentType() >= kFirstNewerType) {
        Zone(0)->SoundAttrib(kListenModeAttrib + 1, OptionWithCode(1, value));
        Zone(0)->SoundAttrib(kListenModeAttrib + 2, OptionWithCode(2, value));
    }
    BroadcastMainZoneAttribs();
}

void CIntegra::ApplyLateNightReport(const std::string& param, int value) {
    if (NotAvailable(param)) {
        Query("!1LTNQSTN");
        return;
    }
    // Only 0 to 2 are accepted; other values leave the attribute as it was.
    if (value < 0 || value > kMaxLateNight || NZones() == 0) return;
    Zone(0)->SoundAttrib(kLateNightAttrib, value);
    BroadcastMainZoneAttribs();
}
