// The receiver's report lines, as CDenonAVR takes them in.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "drivers/denondrv/denonavr.h"
#include "drivers/denondrv/denonavrmodel.h"
#include "drivers/denondrv/denonavrtuner.h"
#include "drivers/denondrv/denonavrzone.h"
#include "drivers/denondrv/denonlistenmodes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/modecategory.h"

namespace {

constexpr const char* kSource = "denonavr";
// A volume report that comes while the zone's volumeTimer reads this or less is traced but not
// registered.
constexpr std::uint32_t kOwnVolumeEchoMs = 500;
// Tone reports are dropped until m_toneTimer has passed this. Bass and treble of the main zone and
// of the others share that one timer.
constexpr std::uint32_t kOwnToneEchoMs = 800;
// How long a requested input takes precedence over other reported inputs. PowerReply also skips
// its query of the zones within this time.
constexpr std::uint32_t kRequestMs = 2000;
constexpr std::uint32_t kRefreshAfterPowerOnMs = 5000;

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
// std::isdigit is undefined for negative values, which a plain char above 127 can have, hence the
// cast.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A reported volume: two digits of whole steps, then perhaps one of tenths ("455" is 45.5).
bool ReadVolume(const std::string& digits, double* number) {
    // On failure *number stays unset, so callers must test the result before reading it.
    if (digits.size() < 2 || !IsDigit(digits[0]) || !IsDigit(digits[1])) return false;
    *number = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (digits.size() > 2 && IsDigit(digits[2])) *number += (digits[2] - '0') / 10.0;
    return true;
}

// The level after a tone report's name, leading blanks skipped ("PSBAS 52" gives 52); 0 when none.
int ReadToneLevel(const std::string& text) {
    // An empty or all-blank text gives npos, which ends the loop before its first step and leaves
    // the level at 0.
    std::size_t i = text.find_first_not_of(' ');
    int level = 0;
    // The bound on level stops the reading after four significant digits, at 9999 at most, so a
    // long run of digits cannot overflow the int.
    for (; i < text.size() && IsDigit(text[i]) && level < 1000; ++i) level = level * 10 + (text[i] - '0');
    return level;
}

// Panels show levels from 0 to 100; a receiver's report never moves a zone outside them.
int RegisteredVolume(int volume) { return std::clamp(volume, 0, 100); }

int ZoneIndexOfDigit(char digit) {
    // The digits '1' and '3' share index 2 because the oldest types call their third zone "Z1".
    // The result may still exceed the zones of the type, which ZoneReply checks.
    switch (digit) {
        case '2': return 1;
        case '1':
        case '3': return 2;
        case '4': return 3;
        default: return -1;
    }
}

}  // namespace

// Splits a line into its two-letter head and the rest and picks the handler by the head. Volume,
// listening mode and parameter handlers get the whole line, as they match or cut the head
// themselves. Heads not known here go on to TunerReply.
void CDenonAVR::ProcessReply(const char* line, int length) {
    if (!line || length < 1) return;
    // The length may count a terminating NUL. strnlen stops there, or at the length if there is
    // none, so nothing past the buffer is read.
    const std::string text(line, strnlen(line, static_cast<std::size_t>(length)));
    if (text.size() < 2) return;
    // Held until the handler returns. The handlers below take no lock themselves and rely on this
    // one for the pending input, the timers and the zones' last levels.
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    const std::string head = text.substr(0, 2);
    const std::string rest = text.substr(2);
    if (head == "PW") PowerReply(rest);
    else if (head == "ZM") MainZoneReply(rest);
    else if (head[0] == 'Z' && ZoneIndexOfDigit(head[1]) >= 0) ZoneReply(ZoneIndexOfDigit(head[1]), rest);
    else if (head == "MV") MainVolumeReply(text);
    else if (head == "MU") MainMuteReply(rest);
    else if (head == "SI") MainSourceReply(rest);
    else if (head == "MS") {
        Trace(". %s", rest.c_str());
        ListenModeReply(text);
    } else if (head == "PS") ParameterReply(text);
    else TunerReply(head, line, length);
}

// The tuners' lines go to the linked tuners that read them, in this order.
void CDenonAVR::TunerReply(const std::string& head, const char* line, int length) {
    // Slots that are not filled stay null, so a head that belongs to no tuner, or a tuner that is
    // not linked, is passed over in the loop.
    std::array<CDenonAVRTuner*, 4> tuners{};
    if (head == "TF" || head == "TP") tuners = {m_pAmFmTuner, m_pXmTuner, m_pSiriusTuner, m_pHdTuner};
    else if (head == "TM") tuners = {m_pAmFmTuner, m_pHdTuner};
    else if (head == "XM") tuners = {m_pXmTuner};
    else if (head == "ST") tuners = {m_pSiriusTuner};
    else if (head == "HD") tuners = {m_pHdTuner};
    for (CDenonAVRTuner* tuner : tuners)
        if (tuner) tuner->ProcessReply(line, length);
}

void CDenonAVR::PowerReply(const std::string& rest) {
    m_statusTimer.Restart();
    // Whatever does not start with "ON" is taken as standby and turns off the zones that are still
    // on.
    if (StartsWith(rest, "ON")) {
        m_bReceiverOn = 1;
        Zone(0)->SourceChangeBusy(0);
        // Unless this component just asked for a source, find out what the receiver is doing.
        if (m_requestTimer.Elapsed() > kRequestMs) QueryAllZones();
        m_bRefreshPending = 1;
        // Replaces the restart above: the timer now reads 5000 ms instead of 0 while the refresh
        // is pending.
        m_statusTimer.SetElapsed(kRefreshAfterPowerOnMs);
        return;
    }
    m_bReceiverOn = 0;
    for (int i = 0; i < NZones(); ++i)
        if (Zone(i)->IsOn()) RegisterZoneOff(Zone(i));
}

void CDenonAVR::MainZoneReply(const std::string& rest) {
    CAudioZone* zone = Zone(0);
    // Both texts are compared whole, so other lines that begin with "ZM" change nothing.
    if (rest == "OFF") {
        if (zone->IsOn()) RegisterZoneOff(zone);
    } else if (rest == "ON") {
        // The main zone is taken as on only after a power report has set m_bReceiverOn; ZoneReply
        // has no such condition for the other zones.
        if (m_bReceiverOn && !zone->IsOn()) zone->RegisterIsOn(1, 1);
    }
}

// The order of the tests matters. Whatever is left at the end is read as a source name, so
// "SOURCE" and unhandled "MU" lines are filtered out first; otherwise SourceNameToInput would look
// them up as inputs.
void CDenonAVR::ZoneReply(int index, const std::string& rest) {
    if (index >= NZones()) return;
    CAudioZone* zone = Zone(index);
    if (rest == "OFF") {
        if (zone->IsOn()) RegisterZoneOff(zone);
    } else if (rest == "ON") {
        if (!zone->IsOn()) zone->RegisterIsOn(1, 1);
    } else if (!rest.empty() && IsDigit(rest[0])) {
        ZoneVolumeReply(index, rest);
    } else if (rest == "MUOFF" || rest == "MUON") {
        const int mute = rest == "MUON" ? 1 : 0;
        Trace(mute ? ". Mute ON" : ". Mute OFF");
        zone->RegisterMute(mute);
    } else if (StartsWith(rest, "PSBAS") || StartsWith(rest, "PSTRE")) {
        ZoneToneReply(index, rest);
    } else if (!StartsWith(rest, "SOURCE") && !StartsWith(rest, "MU")) {
        ZoneSourceReply(index, rest);
    }
}

void CDenonAVR::ZoneVolumeReply(int index, const std::string& rest) {
    double number;
    if (!ReadVolume(rest, &number)) return;
    // Tenths survive only in the trace: "455" is 45.5 there but counts as step 45 below.
    const int value = static_cast<int>(number);
    CDenonAVRZone* zone = DenonZone(index);
    int volume;
    // Must come before the formulas, which would turn 99 into a loud level, such as 99 + 1 = 100,
    // instead of silence.
    if (value == denon::kLowestVolume) {
        volume = 0;
    } else if (denon::IsSeries08(Type())) {
        // Step 9 becomes 0 and step 98 becomes 89; lower steps go negative and are raised to 0 by
        // RegisteredVolume.
        volume = value - 9;
    } else if (denon::IsSeries12(Type()) || denon::IsSeries11(Type()) || denon::IsMarantzD(Type())) {
        // Spreads steps 0 to 70 over 1 to 100: 0 gives 1, 35 gives 50 and 70 gives 100. Higher
        // steps are cut to 100 below. The unscaled step is kept as well, even when the echo test
        // then skips the registration.
        volume = (value + 1) * 100 / 71;
        zone->m_nLastDeviceVolume = value;
    } else {
        // The shift by one keeps 0 for "---" alone: step 0 shows as 1 and step 98 as 99.
        volume = value + 1;
    }
    volume = RegisteredVolume(volume);
    Trace(". Zone Volume = %.1f (%d)", number, volume);
    if (zone->volumeTimer.Elapsed() > kOwnVolumeEchoMs) zone->RegisterVolume(volume);
}

void CDenonAVR::ZoneToneReply(int index, const std::string& rest) {
    const bool bass = StartsWith(rest, "PSBAS");
    const int number = ReadToneLevel(rest.substr(5));
    // Zero stands for a report without a number, so a reported level of 0 is ignored too.
    if (number < 1) return;
    // The receiver's 50 is 0 dB and lands in the middle: 50 * 5 - 200 = 50. 40 (-10 dB) gives 0
    // and 60 (+10 dB) gives 100.
    const int level = number * 5 - 200;
    Trace(bass ? ". Z2Bass = %d dB, (%d)" : ". Z2Treble = %d dB, (%d)", number - 50, level);
    CDenonAVRZone* zone = DenonZone(index);
    int& last = bass ? zone->lastBass : zone->lastTreble;
    // A report dropped as an echo does not update the last level, so the same level reported later
    // still gets through.
    if (m_toneTimer.Elapsed() <= kOwnToneEchoMs || number == last) return;
    zone->SoundAttrib(bass ? 0 : 1, level);
    BroadcastZoneSoundAttribs(zone, nullptr);
    last = number;
}

// While this component's own selection is young, only the requested input is believed: the
// receiver may still be passing through others.
void CDenonAVR::ZoneSourceReply(int index, const std::string& rest) {
    const int inputType = SourceNameToInput(rest);
    // An unknown name leaves the zone's source as it is, while a known input without a configured
    // source clears it to -1.
    if (inputType < 0) return;
    CAudioZone* zone = Zone(index);
    CAudioSource* source = FindSourceByInputID(inputType);
    if (!source) {
        zone->RegisterCurrentSource(-1);
        return;
    }
    CQMString inputName = source->InputName();
    Trace(". zone %d source: %s", index + 1, static_cast<const char*>(inputName));
    if (!source->InputConfigured()) {
        zone->RegisterCurrentSource(-1);
        return;
    }
    if (m_requestTimer.Elapsed() < kRequestMs && inputType != m_nRequestedInput) return;
    Trace(". bOn %d  src: %d -> %d", zone->IsOn(), zone->ActiveLocalSourceID(), source->ID());
    zone->RegisterCurrentSource(source->ID());
    SetTunerQuery(inputType);
}

void CDenonAVR::MainVolumeReply(const std::string& line) {
    // "MVMAX 80" tells the receiver's maximum, not its volume.
    if (line.size() >= 5 && line[2] == 'M' && line[4] == 'X') return;
    double number;
    if (!ReadVolume(line.substr(2), &number)) return;
    const int value = static_cast<int>(number);
    // Unlike ZoneVolumeReply this needs no model type: "MV80" gives 81, "MV455" gives 46 and
    // "MV99" gives 0.
    const int volume = RegisteredVolume(value == denon::kLowestVolume ? 0 : value + 1);
    Trace(". Master Volume = %.1f (%d)", number, volume);
    CDenonAVRZone* zone = DenonZone(0);
    if (zone->volumeTimer.Elapsed() > kOwnVolumeEchoMs) zone->RegisterVolume(volume);
}

void CDenonAVR::MainMuteReply(const std::string& rest) {
    // "OF" is enough to recognise "OFF"; other "MU" lines leave the mute state alone.
    if (!StartsWith(rest, "OF") && !StartsWith(rest, "ON")) return;
    const int mute = StartsWith(rest, "ON") ? 1 : 0;
    Trace(mute ? ". Mute ON" : ". Mute OFF");
    Zone(0)->RegisterMute(mute);
}

// A source report nobody asked for is registered once the receiver has been quiet for a while
// (OnComponentIdle); while a selection is young only the requested input counts.
void CDenonAVR::MainSourceReply(const std::string& rest) {
    CAudioZone* zone = Zone(0);
    const int inputType = SourceNameToInput(rest);
    // An unknown name arrives as -1, for which the search returns null, so it clears the current
    // source just like an input that has no source.
    CAudioSource* source = FindSourceByInputID(inputType);
    if (!source) {
        AssertWrap(kSource, 1744);
        zone->RegisterCurrentSource(-1);
        return;
    }
    CQMString inputName = source->InputName();
    Trace(". main source: %s", static_cast<const char*>(inputName));
    // Recorded before the tests below, so that a report they hold back stays pending.
    m_nPendingInput = inputType;
    m_pPendingZone = zone;
    m_sourceReportTimer.Restart();
    if (m_nRequestedInput == -1) return;
    if (m_requestTimer.Elapsed() < kRequestMs && inputType != m_nRequestedInput) {
        m_sourceReportTimer.Restart();
        return;
    }
    // Reached by the requested input, or by any input once the request is 2000 ms old. Clearing
    // both the request and the pending input keeps this report from being registered a second
    // time.
    zone->RegisterCurrentSource(source->ID());
    m_nRequestedInput = -1;
    m_nPendingInput = -1;
    m_pPendingZone = nullptr;
    SetTunerQuery(inputType);
}

void CDenonAVR::ParameterReply(const std::string& line) {
    // Each parameter line starts the quiet time anew, so a pending source report waits until the
    // burst is over.
    m_sourceReportTimer.Restart();
    if (StartsWith(line, "PSBAS") || StartsWith(line, "PSTRE")) {
        MainToneReply(line);
    } else if (StartsWith(line, "PSTONE DEFEAT ") && line.size() >= 16) {
        // DEFEAT and CTRL have opposite senses: "DEFEAT OFF" and "CTRL ON" both mean that the tone
        // controls work. The prefix has 14 characters, hence the minimum of 16 for the two letters
        // compared.
        const bool enabled = line.compare(14, 2, "OF") == 0;
        if (enabled || line.compare(14, 2, "ON") == 0) {
            Trace(enabled ? ". Bass/Treble enabled" : ". Bass/Treble disabled");
            m_bToneDisabled = enabled ? 0 : 1;
        }
    } else if (StartsWith(line, "PSTONE CTRL ") && line.size() >= 14) {
        const bool enabled = line.compare(12, 2, "ON") == 0;
        if (enabled || line.compare(12, 2, "OF") == 0) {
            Trace(enabled ? ". Bass/Treble enabled" : ". Bass/Treble disabled");
            m_bToneDisabled = enabled ? 0 : 1;
        }
    } else {
        // Trailing blanks are cut off before the line is matched against the listening modes.
        ListenModeReply(line.substr(0, line.find_last_not_of(' ') + 1));
    }
}

void CDenonAVR::MainToneReply(const std::string& line) {
    const bool bass = StartsWith(line, "PSBAS");
    const int number = ReadToneLevel(line.substr(5));
    if (number < 1) return;
    // Steeper than in the other zones, as the range is about 6 dB each way: 44 gives 2, 50 gives
    // 50 and 56 gives 98.
    const int level = number * 8 - 350;
    Trace(bass ? ". Bass = %d dB, (%d)" : ". Treble = %d dB, (%d)", number - 50, level);
    if (m_toneTimer.Elapsed() <= kOwnToneEchoMs) return;
    CDenonAVRZone* zone = DenonZone(0);
    int& last = bass ? zone->lastBass : zone->lastTreble;
    if (number == last) return;
    zone->SoundAttrib(bass ? 0 : 1, level);
    BroadcastZoneSoundAttribs(zone, nullptr);
    last = number;
}

void CDenonAVR::ListenModeReply(const std::string& line) {
    const int categoryIndex = denon::ListenModeCategoryOfLine(Type(), line);
    CModeCategory* category = ModeCategory(categoryIndex);
    denon::CListenModeMatch match;
    // The category is tested first because MatchListenMode works on that pointer.
    if (!category || !denon::MatchListenMode(category, categoryIndex, Type(), line, &match)) {
        Trace(". unknown Listen Mode");
        return;
    }
    if (match.byPrefix) {
        CQMString label = category->OptionName(match.option);
        Trace(", %s", static_cast<const char*>(label));
    }
    CAudioZone* zone = Zone(0);
    // Attributes 0 and 1 are bass and treble, so category 0 is attribute 2. On the series named
    // below its sub-mode goes into attribute 3.
    zone->SoundAttrib(categoryIndex + 2, match.option);
    if (categoryIndex == 0 && (denon::IsSeries08(Type()) || denon::IsSeries10(Type()) || denon::IsMarantzD05(Type())))
        zone->SoundAttrib(3, match.subMode);
    m_bSoundAttribsChanged = 1;
    BroadcastZoneSoundAttribs(zone, nullptr);
}

int CDenonAVR::SourceNameToInput(const std::string& name) {
    const int inputType = denon::InputTypeOfName(Type(), name);
    if (inputType < 0) {
        AssertWrap(kSource, 2246);
        Trace("Unknown Source Name: %s", name.c_str());
    }
    return inputType;
}

CAudioSource* CDenonAVR::FindSourceByInputID(int inputType) const {
    // MainSourceReply passes -1 on for unknown names and counts on null here.
    if (inputType < 0) return nullptr;
    // The 2011 flagships report the dock and USB inputs under their older types.
    if (Type() == 10143 || Type() == 10144) {
        if (inputType == 20) inputType = 29;
        else if (inputType == 30) inputType = 22;
    }
    // If several sources share an input type, the first one is found.
    for (int i = 0; i < MaxSources(); ++i)
        if (Source(i)->InputID() == inputType) return Source(i);
    return nullptr;
}

// Only marks which tuner is to be queried and sends nothing itself. Inputs without a tuner leave
// the marks as they are.
void CDenonAVR::SetTunerQuery(int inputType) {
    switch (inputType) {
        case 0: m_bQueryAmFm = 1; break;
        case 19: m_bQueryXm = 1; break;
        case 26: m_bQuerySirius = 1; break;
        case 21: m_bQueryHd = 1; break;
        default: break;
    }
}
