/*
 * Turns tuner operations into keypad keys posted to the RNET port and learns the tuner's state
 * from its display texts. Band, power, seek and entry keys leave through SendKey; texts come in by
 * ProcessMessage, which hands them to the satellite or the band reader. AM/FM tuning and browsing
 * just note a target and restart a timer, and OnComponentIdle acts on it later, so it has to run
 * regularly. m_tuneTimer serves both directions: it delays the keying in and holds back band texts
 * that arrive while the tuner is moving.
 */
#include "drivers/russounddrv/st2tuner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "drivers/russounddrv/cav66i.h"
#include "drivers/russounddrv/rnetframe.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tunerserver.h"

namespace {

constexpr int kDigitWaitMs = 80;
constexpr int kLastDigitWaitMs = 500;
constexpr int kKeyWaitMs = 250;
constexpr int kMinText = 3;
constexpr int kMaxText = 66;
constexpr int kTextBuffer = 256;
constexpr int kTitleField = 1;
constexpr int kArtistField = 2;
constexpr int kSiriusChannelField = 6;
constexpr int kChannelField = 7;

// The number that opens a text: its digits and decimal points, times 10 and truncated; on the
// Euro tuner's FM band the digits without the point.
int FrequencyOf(const std::string& text, bool digitsOnly) {
    // "101.5" gives 1015 and "530" gives 5300. A second decimal is dropped, so "98.75" gives 987,
    // but with digitsOnly it gives 9875. A text without a number gives 0.
    const std::size_t from = text.find_first_of("0123456789.");
    if (from == std::string::npos) return 0;
    const std::size_t to = text.find_first_not_of("0123456789.", from);
    const std::string number = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
    long whole = 0;
    int tenth = -1;
    bool point = false;
    std::string digits;
    for (char c : number) {
        if (c == '.') {
            point = true;
            continue;
        }
        digits += c;
        if (!point)
            whole = std::min(whole * 10 + (c - '0'), 100000000L);
        else if (tenth < 0)
            tenth = c - '0';
    }
    if (digitsOnly) return static_cast<int>(std::strtol(digits.substr(0, 9).c_str(), nullptr, 10));
    return static_cast<int>(whole * 10 + (tenth < 0 ? 0 : tenth));
}

}  // namespace

// m_nHoldMs is worked out from m_nType, so m_nType must stay declared before it in the class.
// Without a definition the tuner counts as kAMFM.
CST2Tuner::CST2Tuner(CSystemComponentDef* def)
    : CAudioTuner(def),
      CTraceProducer(TypeName()),
      m_nType(def ? def->TypeID() : kAMFM),
      m_nHoldMs(m_nType == kCAM66AMFM ? 1300 : 1750) {
    m_nBaseSetting = 1;
    SetComponentFlags(0x10000);
}

CST2Tuner::~CST2Tuner() = default;

// The client's data comes before the tuner's, in the order in which WriteData writes them;
// changing one without the other would misread saved files.
int CST2Tuner::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioTuner::ReadData(file, version) ? 1 : 0;
}

int CST2Tuner::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioTuner::WriteData(file, version) ? 1 : 0;
}

// Posts one key; the wait travels with the command. The result tells whether there was a port to
// post to, not whether the tuner obeyed. Device ids count from 1 and the command from 0, so tuner
// 1 is addressed as 0.
int CST2Tuner::SendKey(int key, int waitMs) {
    CCAV66Interface* port = RNETPortOf(this);
    if (!port) return 0;
    auto command = std::make_unique<CST2Command>(DeviceNetID() - 1, key);
    command->m_nWait = waitMs;
    port->PostCommand(std::move(command));
    return 1;
}

// Satellite channels are padded to three digits, 7 to "007", and 1000 is refused. For AM/FM a
// leading 8, 9 or 1 fixes the length: 985 and 1015 pass, on Euro FM 9875 and 10150. Numbers that
// open with another digit, such as 530 on AM, have no length check, and a minus sign is refused.
std::string CST2Tuner::EntryDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, Satellite() ? "%03d" : "%d", number);
    const std::string digits = text;
    if (digits.find_first_not_of("0123456789") != std::string::npos) return {};
    if (Satellite()) return digits.size() == 3 ? digits : std::string();
    const bool euroFM = IsEuro50khzTuner() && IsBandFM();
    if ((digits[0] == '8' || digits[0] == '9') && digits.size() != (euroFM ? 4u : 3u)) return {};
    if (digits[0] == '1' && digits.size() != (euroFM ? 5u : 4u)) return {};
    return digits;
}

// Key 23 opens the entry only once the number is known to fit: an entry left open would take
// the next keys as digits.
bool CST2Tuner::KeyIn(int number) {
    const std::string digits = EntryDigits(number);
    if (digits.empty() || !SendKey(kEntryKey, 0)) return false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = digits[i] - '0';
        // 1015 goes as keys 1, 10, 1 and 5, with waits of 80, 80, 80 and 500 ms.
        if (!SendKey(digit == 0 ? kZeroKey : digit, i + 1 == digits.size() ? kLastDigitWaitMs : kDigitWaitMs))
            return false;
    }
    return true;
}

int CST2Tuner::Band(const char* trace, bool already, int key) {
    Trace("%s", trace);
    TunerOn();
    // A frequency still waiting to be keyed in was worked out for the band noted so far.
    m_nPendingTune = 0;
    return SendKey(key, already ? kKeyWaitMs : (m_nType == kCAM66AMFM ? 700 : 900));
}

int CST2Tuner::TunerAM(CAudioZone* zone) {
    if (!Band("> TunerAM", IsBandAM(), kAMKey)) return 0;
    CAudioTuner::TunerAM(zone);
    return 1;
}

int CST2Tuner::TunerFM(CAudioZone* zone) {
    if (!Band("> TunerFM", IsBandFM(), kFMKey)) return 0;
    CAudioTuner::TunerFM(zone);
    return 1;
}

int CST2Tuner::TunerOn() {
    if (IsOn()) return 1;
    return SendKey(kPowerOn, kKeyWaitMs) ? CAudioTuner::TunerOn() : 0;
}

int CST2Tuner::TunerOff() {
    if (!IsOn()) return 1;
    return SendKey(kPowerOff, kKeyWaitMs) ? CAudioTuner::TunerOff() : 0;
}

int CST2Tuner::SeekUp(CAudioZone*) {
    // Otherwise the idle loop would key in the old frequency and undo the seek.
    m_nPendingTune = 0;
    return SendKey(kSeekUp, kKeyWaitMs);
}

int CST2Tuner::SeekDown(CAudioZone*) {
    m_nPendingTune = 0;
    return SendKey(kSeekDown, kKeyWaitMs);
}

int CST2Tuner::TuneTo(int value, int, CAudioZone*) {
    if (!IsOn()) return 0;
    if (TraceOn()) Trace("> TuneTo %d", value);
    m_tuneTimer.Restart();
    m_nPendingTune = 0;
    m_nPendingCode = 0;
    m_nPendingValue = 0;
    if (value == 0) return 0;
    if (!Satellite()) {
        // The digits go from the idle loop once the user stops changing the frequency.
        const int entry = IsBandAM() ? value / 10 : value;
        if (EntryDigits(entry).empty()) return 0;
        m_nPendingTune = entry;
        SetStatus(IsBandAM() ? kStatusAM : kStatusFM, value);
        return 1;
    }
    if (!KeyIn(value)) return 0;
    // The old channel's texts go now, so that they do not stand beside the new number until its
    // own arrive.
    m_strStation = CQMString();
    m_strArtist = CQMString();
    m_strTitle = CQMString();
    SetStatus(IsXMTuner() ? kStatusXM : kStatusSirius, value);
    return 1;
}

int CST2Tuner::Browse(bool next) {
    m_nPendingTune = 0;
    // The first press starts from the station now tuned, later ones from the last target, so quick
    // presses step on through the list.
    if (!m_bBrowsing) m_nBrowseTarget = Satellite() ? m_nChannel : IsBandFM() ? m_nFMFreq : m_nAMFreq;
    CTunerStation station;
    bool found = false;
    if (Satellite()) {
        const int list = IsSiriusTuner() ? kStatusSirius : kStatusPower;
        found = next ? CTunerServer::NextSatPreset(list, m_nBrowseTarget, &station)
                     : CTunerServer::PrevSatPreset(list, m_nBrowseTarget, &station);
    } else {
        found = next ? CTunerServer::NextStation(IsBandFM(), m_nBrowseTarget, &station)
                     : CTunerServer::PrevStation(IsBandFM(), m_nBrowseTarget, &station);
    }
    if (found) {
        m_browseName = station.Name;
        m_nBrowseTarget = station.FrequencyX10;
    }
    m_browseTimer.Restart();
    m_bShowName = 1;
    m_bBrowsing = 1;
    return 1;
}

void CST2Tuner::OnComponentIdle() {
    if (m_nPendingTune && m_tuneTimer.Elapsed() > kEntryDelayMs) {
        KeyIn(m_nPendingTune);
        m_nPendingTune = 0;
    }
    // The last band text held back during the move is applied once more than 1850 ms have passed
    // since TuneTo, or 1400 ms on a kCAM66AMFM.
    if (m_nPendingCode && m_tuneTimer.Elapsed() > m_nHoldMs + 100) {
        Trace("> delayed tune update");
        SetStatus(m_nPendingCode, m_nPendingValue);
        m_nPendingCode = 0;
        m_nPendingValue = 0;
    }
    if (m_bShowName && m_browseTimer.Elapsed() > kShowNameMs) {
        Display(0, CQMString(), m_browseName);
        m_bShowName = 0;
        return;
    }
    if (m_bBrowsing && m_browseTimer.Elapsed() > kBrowseSettleMs) {
        if (m_nBrowseTarget != 0) {
            Trace("Tuning To %d", m_nBrowseTarget);
            // On AM/FM this starts the 600 ms entry delay too, so the keys leave some 1350 ms
            // after the last press.
            TuneTo(m_nBrowseTarget, 0, nullptr);
        }
        m_bShowName = 0;
        m_bBrowsing = 0;
    }
    CAudioTuner::OnComponentIdle();
}

int CST2Tuner::ProcessMessage(const std::uint8_t* bytes, int length) {
    const RNETFrame frame(bytes, length);
    const bool cam = m_nType == kCAM66AMFM || m_nType == kCAM66XM;
    // A text for another tuner, on other paths or of an impossible length is not this tuner's.
    const int dataLength = frame.Body(4);
    if (frame.DisplayTextFor(cam) != DeviceNetID() || dataLength < kMinText || dataLength > kMaxText ||
        dataLength > length - 15 || !frame.BodyHas(6, 3))
        return 0;
    const int available = frame.BodyLength() - 9;
    // The text ends at the shorter of the claimed length and what the body really holds; the
    // c_str() copy below then cuts it at the first zero byte.
    const int n = std::min(dataLength - 2, std::max(0, available));
    std::string text(reinterpret_cast<const char*>(frame.BodyAt(9)), static_cast<std::size_t>(n));
    text = text.c_str();
    if (TraceOn()) Trace("TUNERTEXT: %s", text.c_str());
    ReadText(frame.Data(1) & 0x3F, text);
    return 1;
}

void CST2Tuner::ReadText(int field, const std::string& text) {
    if (Satellite())
        ReadSatelliteText(field, text);
    else
        ReadBandText(text);
}

// The trace is used as a format with the text as its one argument, so it must hold exactly one %s;
// null means no trace.
void CST2Tuner::SetText(CLockedText& field, const std::string& text, const char* trace) {
    const CQMString value(text.c_str());
    if (trace) Trace(trace, text.c_str());
    if (field == value) return;
    field = value;
    m_bChanged = 1;
}

void CST2Tuner::ReadSatelliteText(int field, const std::string& text) {
    if (text.find("MUTED") != std::string::npos) {
        m_bChanged = m_bOn;
        m_bOn = 0;
        return;
    }
    // The first text after off just marks the tuner as on; its content is not read.
    if (!m_bOn) {
        m_bChanged = 1;
        m_bOn = 1;
        return;
    }
    const std::size_t shownFrom = text.find_first_not_of('\x1C');
    const std::string shown = shownFrom == std::string::npos ? std::string() : text.substr(shownFrom);
    std::string buffer = shown.substr(0, kTextBuffer - 1);
    std::size_t colon = buffer.find(':');
    // Here the channel can come as "CH--7", without a colon. Blanking the letters and the dashes
    // leaves four spaces and a 7, which reads as channel 7, and position 5 stands in for the
    // colon.
    if (IsSiriusTuner() && field == kSiriusChannelField && colon == std::string::npos && buffer.rfind("CH", 0) == 0) {
        buffer[0] = buffer[1] = ' ';
        for (std::size_t i = 2; i < 5 && i < buffer.size() && buffer[i] == '-'; ++i) buffer[i] = ' ';
        colon = buffer.size() >= 5 ? 5 : buffer.size();
    }
    int channel = 0;
    if (colon != std::string::npos) {
        channel = std::atoi(buffer.substr(0, colon).c_str());
        Trace(". Channel: %d", channel);
        const int code = IsSiriusTuner() ? kStatusSirius : kStatusXM;
        SetStatus(code, channel);
        CQMString name;
        const bool known = IsSiriusTuner() ? CTunerServer::SiriusStationByStation(channel, &name)
                                           : CTunerServer::XMStationByStation(channel, &name);
        const std::string after = colon < buffer.size() ? buffer.substr(colon + 1) : std::string();
        // A channel missing from the station list takes its name from the text after the colon,
        // when field 7 brought one.
        if (!known) name = field == kChannelField && !after.empty() ? CQMString(after.c_str()) : CQMString("Unknown");
        if (!(m_strStation == name)) {
            m_strStation = name;
            m_bChanged = 1;
        }
    }
    if (field == kTitleField) SetText(m_strTitle, shown, ". track: %s");
    if (field == kArtistField) SetText(m_strArtist, shown, ". artist: %s");
    if (field == kChannelField && channel < 1) {
        m_strArtist = CQMString(shown.c_str());
        m_bChanged = 1;
    }
}

void CST2Tuner::ReadBandText(const std::string& text) {
    int code = 0;
    if (text.find("AM") != std::string::npos)
        code = kStatusAM;
    else if (text.find("FM") != std::string::npos)
        code = kStatusFM;
    if (!code) {
        if (text.find("Unmute") != std::string::npos) {
            m_bChanged = m_bOn ? 0 : 1;
            m_bOn = 1;
        }
        return;
    }
    const int value = FrequencyOf(text, IsEuro50khzTuner() && code == kStatusFM);
    // While the tuner is being tuned its display runs through the frequencies on the way.
    if (m_tuneTimer.Elapsed() < m_nHoldMs) {
        // Just the latest pair is kept; OnComponentIdle applies it once the hold is over.
        m_nPendingCode = code;
        m_nPendingValue = value;
        return;
    }
    Trace("> SetStatus");
    SetStatus(code, value);
}
