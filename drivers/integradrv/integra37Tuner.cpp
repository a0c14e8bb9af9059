/*
 * Turns tuner actions into short command words and keeps the shown band, frequency and texts in
 * step with what the tuner reports. An action such as TuneTo clears the texts, queues words and
 * may set a provisional status, which a later report confirms or corrects. Outgoing words wait in
 * m_queue until HasCommand lets ProcessCommand write one; incoming bytes pass through
 * ProcessIncomingData and CutMessages to HandleMessage, which picks an Apply method by the word.
 * m_nBandKind links both directions, deciding where a channel number is stored and which text
 * words are accepted.
 */
#include "integra37Tuner.h"

#include <map>

#include "common/qmfile.h"
#include "varkel/audio/tunerpresetlist.h"
#include "integratuning.h"
#include "integrawords.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

using integra::FormatInt;

namespace {
constexpr const char* kSource = "integra37Tuner";
constexpr char kUnit = '6';
constexpr std::size_t kCommandLimit = 16;
// "!6", a three-letter word and EOF: 2 + 3 + 1 = 6 bytes.
constexpr int kMinMessage = 6;
constexpr std::uint8_t kEof = 0x1A;
constexpr std::uint32_t kTuningQueryMs = 1700;
constexpr std::uint32_t kSeekSettleMs = 3000;
constexpr std::uint32_t kTextSettleMs = 400;
constexpr int kMaxChannel = 255;

// What a band code stands for. AM and FM share one kind, so it is the tuning report that tells
// them apart.
struct CBandReport {
    const char* trace;
    int kind;
};
}  // namespace

CIntegra37Tuner::CIntegra37Tuner(CSystemComponentDef* def)
    : CAudioTuner(def), CDeviceInterface(200, 30000, def->TypeName()), m_queue(kUnit, kCommandLimit, kReplyTimeoutMs) {
    m_nHDSetting = 1;
    m_nBaseSetting = 1;
    SetComponentFlags(0x8000);
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    for (int i = 0; i < kPresets; ++i) m_names[static_cast<std::size_t>(i)].Format("Preset %d", i + 1);
}

int CIntegra37Tuner::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    PutPresetSourceChoices(msg, m_nPresetMode);
    return 1;
}

void CIntegra37Tuner::SetConfigDropList(int value) {
    m_nPresetMode = value;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// Reads in the order WriteData writes. The names follow with no count before them, so changing
// kPresets changes the file layout.
int CIntegra37Tuner::ReadData(CQMFile* file, int version) {
    if (!CAudioTuner::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    for (CQMString& name : m_names)
        if (!file->ReadString(name)) return 0;
    m_nLastChannel = 0;
    // Gives TunerFM a frequency to show before the tuner has reported one.
    m_nLastFM = Status(kStatusFM);
    return 1;
}

int CIntegra37Tuner::WriteData(CQMFile* file, int version) {
    if (!CAudioTuner::WriteData(file, version) || !WriteClientData(file, version)) return 0;
    for (const CQMString& name : m_names)
        if (!file->WriteString(name)) return 0;
    return 1;
}

int CIntegra37Tuner::LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone*) {
    if (!msg) return 0;
    PutTunerPresets(msg, m_names.data(), kPresets, IsLegacyClient(client));
    return 1;
}

int CIntegra37Tuner::SetPresetName(int index, const CQMString& name) {
    if (index < 0 || index >= kPresets) return 0;
    m_names[static_cast<std::size_t>(index)] = name;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

void CIntegra37Tuner::ClearTexts() {
    m_strStation.Empty();
    m_strArtist.Empty();
    m_strTitle.Empty();
}

void CIntegra37Tuner::StartTuningQuery() {
    m_bTuningQueryPending = 1;
    m_pendingTimer.Restart();
}

// Index 0 goes out as "PRS01" and index 39 as "PRS40". The frequency behind a preset is not known
// here, so it is asked for afterwards.
int CIntegra37Tuner::TuneToDevicePreset(CAudioZone*, int index) {
    if (index < 0 || index >= kPresets) return 0;
    Send("PRS" + FormatInt("%02d", index + 1));
    ClearTexts();
    StartTuningQuery();
    return 1;
}

int CIntegra37Tuner::TunerOn() {
    Send("PWR01");
    CAudioTuner::TunerOn();
    return 1;
}

int CIntegra37Tuner::TunerOff() {
    Send("PWR00");
    CAudioTuner::TunerOff();
    return 1;
}

// Shows the last FM frequency at once and lets the delayed tuning query correct it. If FM is
// already selected, nothing more is sent and the texts stay.
int CIntegra37Tuner::TunerFM(CAudioZone*) {
    if (!IsOn()) TunerOn();
    if (m_nBandKind == kKindAmFm && IsBandFM()) return 1;
    ClearTexts();
    Send("SLI24");
    StartTuningQuery();
    m_nBandKind = kKindAmFm;
    SetStatus(kStatusFM, m_nLastFM);
    for (const char* word : {"HCNQSTN", "HATQSTN", "HTIQSTN"}) Send(word);
    return 1;
}

int CIntegra37Tuner::TunerAM(CAudioZone* zone) {
    if (!IsOn()) TunerOn();
    if (m_nBandKind == kKindAmFm && IsBandAM()) return 1;
    ClearTexts();
    Send("SLI25");
    StartTuningQuery();
    m_nBandKind = kKindAmFm;
    CAudioTuner::TunerAM(zone);
    return 1;
}

// XM and Sirius share m_nLastChannel as the channel shown first. The kind is set before the text
// queries are queued, because ApplyText drops answers whose first letter does not match it: "XCN"
// counts for XM, "SCN" for Sirius.
int CIntegra37Tuner::SelectSatellite(int kind) {
    if (!IsOn()) TunerOn();
    if (m_nBandKind == kind) return 1;
    ClearTexts();
    m_nBandKind = kind;
    const bool xm = kind == kKindXm;
    SetStatus(xm ? kStatusXM : kStatusSirius, m_nLastChannel);
    Send(xm ? "SLI31" : "SLI32");
    const std::string letter = xm ? "X" : "S";
    for (const char* rest : {"CNQSTN", "ATQSTN", "TIQSTN"}) Send(letter + rest);
    return 1;
}

int CIntegra37Tuner::Seek(const char* word) {
    ClearTexts();
    Send(word);
    m_bSeekPending = 1;
    m_pendingTimer.Restart();
    return 1;
}

// Unlike the band methods this does not power the tuner up. A value that CIntegraTuning recognizes
// is sent as a frequency; otherwise 0 to 255 is taken as a satellite channel, so 47 goes out as
// "TUN00047".
int CIntegra37Tuner::TuneTo(int value, int, CAudioZone*) {
    if (!IsOn()) return 0;
    Trace("\nTuneTo: %d", value);
    ClearTexts();
    const CIntegraTuning tuning = CIntegraTuning::FromValue(value, 1);
    if (tuning.kind != CIntegraTuning::kNone) {
        Send("TUN" + FormatInt("%05d", tuning.tuning));
        // An HD program needs its own word after the frequency, "HPR02" for program 2, and the HD
        // status is then asked for ApplyHdStatus.
        if (tuning.subChannel > 0) {
            Send("HPR" + FormatInt("%02d", tuning.subChannel));
            Send("HTSQSTN");
        }
        SetStatus(tuning.kind == CIntegraTuning::kAm ? kStatusAM : kStatusFM, tuning.status);
    } else if (value >= 0 && value <= kMaxChannel) {
        Send("TUN" + FormatInt("%05d", value));
        if (ComponentType() == 11049) SetStatus(kStatusXM, value);
        if (ComponentType() == 11050) SetStatus(kStatusSirius, value);
        m_nLastChannel = value;
    }
    StartTuningQuery();
    return 1;
}

// Both pending flags share m_pendingTimer, so starting a seek or a tuning query also puts off the
// other one. Each flag is cleared when it fires, so each request acts once.
void CIntegra37Tuner::OnComponentIdle() {
    if (m_bTuningQueryPending && m_pendingTimer.Elapsed() > kTuningQueryMs) {
        Send("TUNQSTN");
        m_bTuningQueryPending = 0;
    }
    if (m_bSeekPending && m_pendingTimer.Elapsed() > kSeekSettleMs) {
        m_bSeekPending = 0;
        MarkChanged();
    }
    CAudioTuner::OnComponentIdle();
}

void CIntegra37Tuner::Connected(int connected) {
    if (!connected) return;
    // The band is asked before the tuning because ApplyTuning stores a channel number by
    // m_nBandKind. With the kind still AM/FM, a satellite channel would set no status.
    for (const char* word : {"PWRQSTN", "SLIQSTN", "TUNQSTN"}) Send(word);
}

// While an answer is awaited nothing goes out, until the reply time-out has passed.
int CIntegra37Tuner::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    const std::uint32_t elapsed = m_sendTimer.Elapsed();
    if (elapsed < static_cast<std::uint32_t>(m_nGap)) return 0;
    if (m_bWaitingReply) {
        // With a 600 ms time-out, a command still unanswered after 300 ms holds the queue; from
        // 600 ms on, the next may go. A time-out of 0 never holds it.
        if (elapsed < static_cast<std::uint32_t>(m_nReplyTimeout)) return 0;
        if (m_nReplyTimeout) Trace("Command timed out");
        m_bWaitingReply = 0;
    }
    return !m_queue.IsEmpty();
}

// Take hands the command over, so it is deleted here on either path. Its gap and time-out govern
// the wait before the next command. With the port closed the command is dropped and no answer is
// awaited.
int CIntegra37Tuner::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    CIntegraUnitCommand* command = m_queue.Take();
    if (!command) return 1;
    m_nReplyTimeout = command->nReplyTimeout;
    m_nGap = command->nGap;
    m_sendTimer.Restart();
    int result = 1;
    if (PortOpen()) {
        Trace("send MSG:  %s", command->text.c_str());
        m_bWaitingReply = 1;
        result = Write(command->text.data(), static_cast<int>(command->text.size()));
    }
    delete command;
    return result;
}

int CIntegra37Tuner::ProcessIncomingData(const std::uint8_t* data, int length) {
    if (!data || length <= 0) return 1;
    if (m_buffer.Size() + length >= kBufferSize) {
        AssertWrap(kSource, 314);
        if (length < kBufferSize) {
            // With 200 bytes held and 50 arriving, the oldest 25 go. If that beheads a message,
            // CutMessages skips the rest of it as noise.
            m_buffer.DropFront(m_buffer.Size() + length - kBufferSize);  // the oldest bytes
        } else {
            // A block as large as the buffer replaces its contents, and only the last 225 bytes
            // are kept.
            data += length - kBufferSize;
            length = kBufferSize;
            m_buffer.Clear();
        }
    }
    m_buffer.Append(data, length);
    CutMessages();
    return 1;
}

// Messages start at a "!" and end at EOF; bytes before the "!" are noise, but the last byte is
// kept in case a message starts with it.
void CIntegra37Tuner::CutMessages() {
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() - 1 && m_buffer[start] != '!') ++start;
        m_buffer.DropFront(start);
        if (m_buffer.Size() < kMinMessage) return;
        int end = 1;
        while (end < m_buffer.Size() && m_buffer[end] != kEof) ++end;
        if (end == m_buffer.Size()) return;
        // The text stops before the EOF, which is dropped with the message below.
        HandleMessage(m_buffer.Text(0, end));
        {
            CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
            // Any complete message ends the wait, whether or not it answers the last command.
            // HasCommand and ProcessCommand use the flag under the same lock.
            m_bWaitingReply = 0;
        }
        m_buffer.DropFront(end + 1);
        if (m_buffer.Size() < kMinMessage) return;
    }
}

// "!6TUN10150" splits into the word "TUN" and the parameter "10150". Messages for another unit are
// ignored, and a word without a parameter gets an empty one.
void CIntegra37Tuner::HandleMessage(const std::string& text) {
    if (text.size() < 2 || text[1] != kUnit) return;
    Trace("receive MSG: %s", text.c_str() + 2);
    const std::string word = text.substr(2, 3);
    const std::string param = text.size() > 5 ? text.substr(5) : std::string();
    if (word == "SLI") ApplyBand(param);
    else if (word == "TUN") ApplyTuning(integra::DecimalValue(param));
    else if (word == "HTS") ApplyHdStatus(param);
    else if (word == "PRS") ApplyPreset(integra::DecimalValue(param));
    else if (word == "PWR") ApplyPower(param);
    else ApplyText(word, param);
}

// An unlisted code that starts with "2" leaves the kind as it was; any other unlisted code, or an
// empty one, falls back to AM/FM.
void CIntegra37Tuner::ApplyBand(const std::string& param) {
    static const std::map<std::string, CBandReport> kBands = {{"24", {". band: FM", kKindAmFm}},
                                                              {"25", {". band: AM", kKindAmFm}},
                                                              {"31", {". band: XM", kKindXm}},
                                                              {"32", {". band: SIRIUS", kKindSirius}}};
    auto found = kBands.find(param);
    if (found != kBands.end()) {
        Trace(found->second.trace);
        m_nBandKind = found->second.kind;
    } else if (param.empty() || param[0] != '2') {
        m_nBandKind = kKindAmFm;
    }
}

// The size of the number tells FM, AM and satellite channels apart. An FM report of 10150 is
// 101.50 MHz and is held as 101500; an AM report of 1010 is held as 10100. Any report also cancels
// the pending query, since it already brings the answer.
void CIntegra37Tuner::ApplyTuning(int value) {
    m_bTuningQueryPending = 0;
    int changed = 0;
    if (value > kIntegraFmReportAbove) {
        Trace(". FM: %.2f", value / 100.0);
        m_nBandKind = kKindAmFm;
        m_nLastFM = value * 10;
        changed = SetStatus(kStatusFM, value * 10);
    } else if (value > kIntegraAmReportAbove) {
        Trace(". AM: %d", value);
        m_nBandKind = kKindAmFm;
        changed = SetStatus(kStatusAM, value * 10);
    } else {
        Trace(". SAT: %d", value);
        m_nLastChannel = value;
        if (m_nBandKind == kKindXm) changed = SetStatus(kStatusXM, value);
        if (m_nBandKind == kKindSirius) changed = SetStatus(kStatusSirius, value);
    }
    // Texts can arrive just before the tuning report of their own station, so those received
    // within the last 400 ms are kept.
    if (changed && m_textTimer.Elapsed() > kTextSettleMs) ClearTexts();
}

// "HTS" on FM: the HD program is the fourth character, when the second is above "0".
void CIntegra37Tuner::ApplyHdStatus(const std::string& param) {
    if (param.size() < 4 || !IsBandFM() || m_nBandKind != kKindAmFm) return;
    const int fm = Status(kStatusFM);
    const int program = param[3] >= '0' && param[3] <= '9' ? param[3] - '0' : 0;
    // The division clears the old program before the new one is added: 101510 with "0102" gives
    // 101500 + 20 = 101520, and with "0002" it gives 101500.
    const int tuned = fm / 100 * 100 + (param[1] > '0' ? 10 * program : 0);
    if (tuned == fm) return;
    Trace(". FM: %.2f", tuned / 1000.0);
    SetStatus(kStatusFM, tuned);
    MarkChanged();
}

// The preset index counts from 0, the reported number from 1.
void CIntegra37Tuner::ApplyPreset(int value) {
    if (m_nPresetMode != 1 || value == m_nCurrentPreset + 1) return;
    m_nCurrentPreset = value - 1;
    MarkChanged();
}

void CIntegra37Tuner::ApplyText(const std::string& word, const std::string& param) {
    static const char kKindLetters[] = {'H', 'X', 'S'};
    // The letters stand in the order of the kind enum, which serves as the index; a new kind needs
    // its letter at the same place.
    if (word.size() != 3 || word[0] != kKindLetters[m_nBandKind]) return;
    const std::string kind = word.substr(1);
    CLockedText* text = kind == "CN" ? &m_strStation : kind == "AT" ? &m_strArtist : kind == "TI" ? &m_strTitle : nullptr;
    if (!text) return;
    m_textTimer.Restart();
    // A repeated text restarts the timer above but does not mark the tuner as changed.
    if (*text == param.c_str()) return;
    *text = param.c_str();
    MarkChanged();
}

// Reports that agree with the present state do nothing. Power-on sets no status here; it asks for
// the tuning, and ApplyTuning handles the answer.
void CIntegra37Tuner::ApplyPower(const std::string& param) {
    if (param == "00" && IsOn()) {
        Trace(". Tuner OFF");
        ClearTexts();
        SetStatus(kStatusPower, 0);
    } else if (param == "01" && !IsOn()) {
        Trace(". Tuner ON");
        Send("TUNQSTN");
    }
}
