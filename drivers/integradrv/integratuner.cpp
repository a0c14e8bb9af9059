/*
 * Turns band, tuning, seek and preset requests into receiver commands, and the receiver's reports
 * back into tuner status, texts and preset names. Requests leave through Command and Query;
 * reports enter through ProcessISCPMessage, which picks a handler by the three-letter word. Two
 * flags connect the directions: a pending HD program is settled by an "HTS" report or by the
 * time-out in OnComponentIdle, and a pending name is filled by the next FM or AM tuning report.
 * The name list can be null, so code that reads it must test for that.
 */
#include "integratuner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "integra.h"
#include "integrai.h"
#include "varkel/audio/tunerpresetlist.h"
#include "integratuning.h"
#include "integrawords.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr const char* kSource = "integratuner";
constexpr const char* kNoName = " ---";
constexpr int kNamesVersion = 314;

const CTunerChoice kPresetChoices[] = {{"Use Global Presets", 0},
                                        {"Use 10 Tuner Presets", 10},
                                        {"Use 20 Tuner Presets", 20},
                                        {"Use 40 Tuner Presets", 40}};

// The tuning word of the receiver's zone 0, 1 or 2; none for the others.
const char* TuningWord(int zoneIndex) {
    static const char* const kWords[] = {"!1TUN", "!1TUZ", "!1TU3"};
    return zoneIndex >= 0 && zoneIndex < 3 ? kWords[zoneIndex] : nullptr;
}
}  // namespace

CIntegraTuner::CIntegraTuner(CSystemComponentDef* def) : CIntegraInternalTuner(def) {
    if (def->TypeID() == 11052) m_nHDSetting = 1;
    if (def->TypeID() == 11004) {
        m_nBaseSetting = 1;
        SetComponentFlags(0x8000);
    }
}

int CIntegraTuner::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    // Without a name list the current choice is shown as 0, whatever mode is stored.
    PutTunerChoices(msg, m_pNames ? m_nPresetMode : 0, kPresetChoices, static_cast<int>(std::size(kPresetChoices)));
    return 1;
}

void CIntegraTuner::SetConfigDropList(int value) {
    m_nPresetMode = value;
    // A change from 10 to 40 presets keeps the existing list and its names. A new list is filled
    // with the placeholder that ApplyPresetReport recognizes as "no name yet".
    if (value && !m_pNames) {
        m_pNames = std::make_unique<Names>();
        m_pNames->fill(kNoName);
    }
    if (!value) m_pNames.reset();
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CIntegraTuner::ReadData(CQMFile* file, int version) {
    if (!CIntegraInternalTuner::ReadData(file, version)) return 0;
    // Data up to this version ends after the base part, so mode and names are left alone.
    if (version <= kNamesVersion) return 1;
    std::int32_t mode = 0, count = 0;
    if (!file->ReadInt(mode) || !file->ReadInt(count)) return 0;
    m_nPresetMode = mode;
    m_pNames.reset();
    // WriteData stores a count of 40 or 0; with 0 the tuner stays without names.
    if (count != kPresets) return 1;
    // Read into a separate list, so a failed read never leaves a half-filled one in the tuner.
    auto names = std::make_unique<Names>();
    for (CQMString& name : *names)
        if (!file->ReadString(name)) return 0;
    m_pNames = std::move(names);
    return 1;
}

int CIntegraTuner::WriteData(CQMFile* file, int version) {
    if (!CIntegraInternalTuner::WriteData(file, version) || !file->WriteInt(m_nPresetMode) ||
        !file->WriteInt(m_pNames ? kPresets : 0))
        return 0;
    if (m_pNames)
        for (const CQMString& name : *m_pNames)
            if (!file->WriteString(name)) return 0;
    return 1;
}

void CIntegraTuner::OnPostSystemInit() { FindLink(kSource, 197); }

int CIntegraTuner::LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone*) {
    if (!msg) return 0;
    if (!m_pNames) {
        AssertWrap(kSource, 741);
        msg->PutInt(0);
        return 1;
    }
    // The mode doubles as the number of presets to send. It comes from the file or the drop list,
    // and the clamp keeps it within the 40 names.
    PutTunerPresets(msg, m_pNames->data(), std::clamp(m_nPresetMode, 0, kPresets), IsLegacyClient(client));
    return 1;
}

int CIntegraTuner::SetPresetName(int index, const CQMString& name) {
    if (index < 0 || index >= kPresets || !m_pNames) return 0;
    (*m_pNames)[static_cast<std::size_t>(index)] = name;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

int CIntegraTuner::TuneToDevicePreset(CAudioZone*, int index) {
    if (index < 0 || index >= kPresets) return 0;
    ClearTexts();
    Trace("TuneToDevicePreset %d", index + 1);
    // The receiver counts presets from 1 and in hex: index 9 goes out as "!1PRS0A".
    return Command("!1PRS" + integra::FormatInt("%02X", index + 1));
}

double CIntegraTuner::FmMHz() {
    const int fm = Status(kStatusFM);
    // On HD tuners the integer division drops the program digit first: 103910 / 100 is 1039, which
    // gives 103.9.
    return IsHDTuner() ? fm / 100 / 10.0 : fm / 10.0;
}

int CIntegraTuner::SaveDevicePreset(int index) {
    if (!m_nPresetMode) return 0;
    Trace("SaveDevicePreset: %d", index + 1);
    if (index >= 0 && index < kPresets && m_pNames) {
        char name[32];
        // The same text forms as in ApplyTuningReport. The AM status is in 100 Hz, so 5300 becomes
        // "AM  530".
        if (IsBandFM()) std::snprintf(name, sizeof name, "FM %.1f", FmMHz());
        else std::snprintf(name, sizeof name, "AM  %d", Status(kStatusAM) / 10);
        (*m_pNames)[static_cast<std::size_t>(index)] = name;
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
        NotifyReceiverPresets();
    }
    Command("!1PRM" + integra::FormatInt("%02X", index + 1));
    return 1;
}

int CIntegraTuner::SelectBand(CAudioZone* zone, bool fm) {
    TunerOn();
    // Nothing more is sent when the band is already right, and the texts on display stay.
    if (fm ? IsBandFM() : IsBandAM()) return 1;
    CIntegraInterface* link = Link();
    CIntegra* receiver = link ? link->FindReceiver() : nullptr;
    if (!receiver) return 0;
    ClearTexts();
    const int index = receiver->LocalZoneIndex(zone);
    const char* word = index == 1 ? "!1SLZ" : index == 2 ? "!1SL3" : "!1SLI";
    // 24 selects FM and 25 AM, the codes ApplyBandReport looks for in the answer.
    Command(std::string(word) + (fm ? "24" : "25"));
    if (fm && IsHDTuner()) {
        Query("!1HATQSTN");
        Query("!1HTIQSTN");
        // Artist and title have just been asked for, so the regular poll can wait a full interval.
        m_pollTimer.Restart();
    }
    return fm ? CAudioTuner::TunerFM(zone) : CAudioTuner::TunerAM(zone);
}

int CIntegraTuner::TunerAM(CAudioZone* zone) { return SelectBand(zone, false); }
int CIntegraTuner::TunerFM(CAudioZone* zone) { return SelectBand(zone, true); }

int CIntegraTuner::Seek(CAudioZone* zone, const char* direction) {
    if (!zone) return 0;
    Trace(std::string(direction) == "UP" ? "\nSeekUp" : "\nSeekDown");
    ClearTexts();
    m_pollTimer.Restart();
    m_fastPollTimer.Restart();
    // Makes the next tuning report mark the tuner changed even if the seek ended on the same
    // frequency. The timers restarted above begin the 10 s of fast polling.
    m_bSeek = 1;
    const int id = zone->LogicalID();
    const char* word = id == 1 ? "!1TUZ" : id == 2 ? "!1TU3" : id == 3 ? "!1TU4" : "!1TUN";
    return Command(std::string(word) + direction);
}

int CIntegraTuner::TuneTo(int value, int, CAudioZone* zone) {
    Trace("\nTuneTo %d", value);
    CIntegraInterface* link = Link();
    CIntegra* receiver = link ? link->FindReceiver() : nullptr;
    if (!receiver) return 0;
    const char* word = TuningWord(receiver->LocalZoneIndex(zone));
    ClearTexts();
    m_subChannelTimer.Restart();
    m_pollTimer.Restart();
    // Zones past the third have no tuning word here, so the request ends before anything is sent.
    if (!word) return 0;
    // On an HD tuner 103920 sends "!1TUN10390", then "!1HPR02" for program 2. The frequency goes
    // first, as the program belongs to the station tuned. A value outside the known ranges sends
    // no tuning and keeps the status.
    const CIntegraTuning tuning = CIntegraTuning::FromValue(value, IsHDTuner());
    if (tuning.kind == CIntegraTuning::kHdFm) receiver->RestartStatusTimer();
    if (tuning.kind != CIntegraTuning::kNone)
        Command(word + integra::FormatInt("%05d", tuning.tuning), tuning.kind == CIntegraTuning::kHdFm ? 1 : 0);
    if (tuning.subChannel > 0) {
        Command("!1HPR" + integra::FormatInt("%02d", tuning.subChannel));
        Query("!1HTSQSTN", 0);
        m_bSubChannelPending = 1;
    }
    // The status shows the requested tuning before the receiver confirms it; later reports correct
    // it.
    if (tuning.kind != CIntegraTuning::kNone)
        SetStatus(tuning.kind == CIntegraTuning::kAm ? kStatusAM : kStatusFM, tuning.status);
    if (IsHDTuner() && IsBandFM()) {
        Query("!1HATQSTN");
        Query("!1HTIQSTN");
    }
    return 1;
}

void CIntegraTuner::ProcessISCPMessage(const std::string& text) {
    // The parameter may be missing, so five characters are enough and it is then empty.
    if (text.size() < 5 || text.compare(0, 2, "!1") != 0) return;
    const std::string word = text.substr(2, 3);
    const std::string param = text.size() > 5 ? text.substr(5) : std::string();
    if (word == "TUN") ApplyTuningReport(integra::DecimalValue(param));
    else if (word == "SLI" || word == "SLZ") ApplyBandReport(param);
    else if (word == "HTS") ApplyHdStatus(param);
    else if (word == "PRS") ApplyPresetReport(param);
    else if (word == "HCN") ApplyText(&m_strStation, param, ". station: %s");
    else if (word == "HAT") ApplyText(&m_strArtist, param, ". artist: %s");
    else if (word == "HTI") ApplyText(&m_strTitle, param, ". track: %s");
}

// A tuning report also names a recalled preset that had no name yet.
void CIntegraTuner::ApplyTuningReport(int value) {
    char name[32] = "";
    if (value > kIntegraFmReportAbove) {
        Trace(". FM: %.2f", value / 100.0);
        // On HD tuners the program digit is left out of the comparison: status 103910 and report
        // 10390 both reduce to 1039, so a plain frequency report does not wipe the program. A real
        // change stores program 0.
        const bool changed = IsHDTuner() ? Status(kStatusFM) / 100 != value / 10 : value / 10 != Status(kStatusFM);
        if (changed) {
            ClearTexts();
            SetStatus(kStatusFM, IsHDTuner() ? value * 10 : value / 10);
        }
        std::snprintf(name, sizeof name, "FM %.1f", value / 10 / 10.0);
    } else if (value > kIntegraAmReportAbove) {
        Trace(". AM: %d", value);
        if (value * 10 != Status(kStatusAM) || !IsBandAM()) {
            ClearTexts();
            SetStatus(kStatusAM, value * 10);
        }
        std::snprintf(name, sizeof name, "AM  %d", value);
    }
    // A report in neither range leaves the name empty, and the request stays pending for a later
    // report.
    if (m_bNamePending && name[0]) {
        if (m_nCurrentPreset >= 0 && m_nCurrentPreset < kPresets) {
            Trace("> update Preset %d", m_nCurrentPreset + 1);
            SetPresetName(m_nCurrentPreset, name);
            NotifyReceiverPresets();
        }
        m_bNamePending = 0;
    }
    // Cleared after the first report, so later polls of an unchanged frequency do not mark the
    // tuner changed.
    if (m_bSeek) {
        MarkChanged();
        m_bSeek = 0;
    }
    m_pollTimer.Restart();
}

void CIntegraTuner::ApplyBandReport(const std::string& param) {
    if (param != "24" && param != "25") return;
    const int band = param == "24" ? kBandFM : kBandAM;
    if (m_nBand == band) return;
    m_nBand = band;
    MarkChanged();
}

// "HTS": the fourth character is the HD program, which counts when its bit is set in the digit
// of the sixth character (the programs on air).
void CIntegraTuner::ApplyHdStatus(const std::string& param) {
    if (param.size() < 6 || !IsHDTuner() || !IsBandFM()) return;
    const int program = param[3] - '0';
    const char c = param[5];
    // One hex digit, a bit per program: "3" means that programs 1 and 2 are on air, so program 2
    // passes the test below and program 3 does not.
    const int onAir = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
    if (program < 1 || program > 8 || !((onAir >> (program - 1)) & 1)) return;
    const int fm = Status(kStatusFM);
    if (fm / 10 % 10 == program) {
        Trace(". SubChannel OK");
    } else {
        Trace(". set SubChannel");
        // Only the tens digit is replaced: 103910 with program 2 becomes 103920.
        const int tuned = fm / 100 * 100 + program * 10;
        Trace(". FM: %.2f", tuned / 1000.0);
        SetStatus(kStatusFM, tuned);
        MarkChanged();
    }
    m_bSubChannelPending = 0;
}

void CIntegraTuner::ApplyPresetReport(const std::string& param) {
    // The highest preset, 40, is "28" in hex, so a valid parameter starts with 0, 1 or 2. Anything
    // else counts as 0, which makes the current preset -1.
    const int value = !param.empty() && param[0] >= '0' && param[0] <= '2' ? integra::HexValue(param) : 0;
    Trace(". Preset %d", value);
    if (!m_nPresetMode) return;
    if (value != m_nCurrentPreset + 1) {
        m_nCurrentPreset = value - 1;
        MarkChanged();
    }
    if (value < 1 || value > kPresets || !m_pNames) return;
    CQMString name = (*m_pNames)[static_cast<std::size_t>(value - 1)];
    name.ConvertTochar();
    // A preset that already has a real name is not renamed. For the placeholder, the flag is set
    // before the tuning is queried, and ApplyTuningReport turns the answer into the name.
    if (!std::strstr(static_cast<const char*>(name), "---")) return;
    Trace("> Query Preset info");
    m_bNamePending = 1;
    Command("!1TUNQSTN", 1);
}

void CIntegraTuner::OnComponentIdle() {
    // The requested program was not confirmed in time, so the status falls back to the plain
    // station: 103920 becomes 103900.
    if (m_bSubChannelPending && m_subChannelTimer.Elapsed() > kSubChannelMs) {
        if (IsHDTuner()) {
            SetStatus(kStatusFM, Status(kStatusFM) / 100 * 100);
            MarkChanged();
        }
        m_bSubChannelPending = 0;
    }
    // A tuner that is not in use puts no polls on the link.
    if (IsInUse() && PollDue()) {
        Query("!1TUNQSTN");
        if (IsBandFM() && IsHDTuner()) Query("!1HTSQSTN", 0);
        m_pollTimer.Restart();
    }
    CAudioTuner::OnComponentIdle();
}
