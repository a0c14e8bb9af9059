/*
 * Turns tuner calls into text commands queued on the controller, and reads display lines back into
 * tuner status and texts. Band, seek and tune calls go through Send, which selects the zone and
 * queues the command under one lock. TuneTo notes the wanted frequency and restarts a timer, and
 * EchoDue later weighs a reported frequency against both. FM is held as MHz times 10 on a plain
 * tuner and times 1000 on an HD one, AM as kHz times 10. The controller must be set before any
 * command can go out.
 */
#include "drivers/nilesdrv/nilesgxr2tuner.h"

#include <cmath>
#include <cstdlib>

#include "drivers/nilesdrv/gxr2fields.h"
#include "drivers/nilesdrv/nilesgxr2.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "nilesICS";
constexpr std::size_t kItemChars = 32;
constexpr int kFMKey = 66;
constexpr int kAMKey = 65;
constexpr std::uint32_t kBandGapMs = 100;

bool EndsWith(const std::string& text, const char* end) {
    const std::string_view tail(end);
    // The size is tested first because the subtraction is unsigned: for a text shorter than the
    // ending it would wrap, and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

CNilesGXR2Tuner::CNilesGXR2Tuner(CSystemComponentDef* def)
    : CAudioTuner(def), CTraceProducer(def->TypeName()), m_bHDFormat(def->TypeID() == kHD) {
    // FM in thousandths of MHz with the HD sub-channel in tens: 98.1 MHz, sub-channel 2, is 98120.
    if (m_bHDFormat) m_nHDSetting = 1;
}

// Returns true once the command is queued, which says nothing of an answer.
bool CNilesGXR2Tuner::Send(CAudioZone* zone, const std::string& text, std::uint32_t replyTimeoutMs, std::uint32_t gapMs) {
    if (!m_pController || !zone) return false;
    auto command = GXR2Command::Make(text, 'R');
    command->replyTimeoutMs = replyTimeoutMs;
    command->gapMs = gapMs;
    // Held over both calls, so a thread that takes the same lock cannot select another zone
    // between the selection and this command.
    CQMCriticalLock lock(m_pController->Lock(), kSource, __LINE__);
    m_pController->SetGXR2CurrentZone(zone->LogicalID());
    m_pController->QueueCommand(std::move(command));
    return true;
}

// The band key goes with no reply awaited and a pause after it.
bool CNilesGXR2Tuner::Band(CAudioZone* zone, int band) {
    return Send(zone, GXR2Command::Text("srt,%d", band == kBandFM ? kFMKey : kAMKey), 0, kBandGapMs);
}

int CNilesGXR2Tuner::TunerFM(CAudioZone* zone) {
    Trace("\nTunerFM...");
    // The base class is told of the new band only after the key was queued; without controller or
    // zone the state stays as it was.
    if (!Band(zone, kBandFM)) return 0;
    CAudioTuner::TunerFM(nullptr);
    return 1;
}

int CNilesGXR2Tuner::TunerAM(CAudioZone* zone) {
    Trace("\nTunerAM...");
    if (!Band(zone, kBandAM)) return 0;
    CAudioTuner::TunerAM(nullptr);
    return 1;
}

int CNilesGXR2Tuner::SeekUp(CAudioZone* zone) {
    Trace("\nSeekUp...");
    // Send tests controller and zone as well, but testing here keeps the texts from being cleared
    // when no seek can go out.
    if (!IsOn() || !m_pController || !zone) return 0;
    ClearTexts();
    Send(zone, "srt,44");
    return 1;
}

int CNilesGXR2Tuner::SeekDown(CAudioZone* zone) {
    Trace("\nSeekDown...");
    if (!IsOn() || !m_pController || !zone) return 0;
    ClearTexts();
    Send(zone, "srt,43");
    return 1;
}

// The size of the value tells its unit: 98120 is HD FM in kHz, 5300 is AM in kHz times 10, 981 is
// FM in MHz times 10. For XM and Sirius it is a channel number and none of this applies.
int CNilesGXR2Tuner::TuneTo(int value, int, CAudioZone* zone) {
    Trace("\nTunerTo... %d", value);
    if (!IsOn() || !m_pController || !zone) return 0;
    const int type = ComponentType();
    if (type == kXM || type == kSirius) {
        Send(zone, GXR2Command::ChannelTuning(value));
        return 1;
    }
    ClearTexts();
    // Set before the command is queued, so that an echo of the former station arriving meanwhile
    // is held off by EchoDue.
    m_nPendingFrequency = value;
    m_tuneTimer.Restart();
    std::string text;
    if (value >= 87001) {
        // HD FM in kHz: 98.12 is 98.1 MHz, sub-channel 2; a last 0 is no sub-channel.
        if (!IsBandFM()) Band(zone, kBandFM);
        // 98120 prints as "98.12"; the last digit is split off and gives "98.1-2", sent as
        // "src,11,6,98.1-2". 98100 prints as "98.10" and goes out as "src,11,4,98.1". The number
        // after 11 is the text's length.
        std::string frequency = GXR2Command::Text("%.2f", value / 1000.0);
        const char last = frequency.back();
        frequency.pop_back();
        if (last != '0') frequency += std::string("-") + last;
        text = GXR2Command::Text("src,11,%d,%s", static_cast<int>(frequency.size()), frequency.c_str());
        SetStatus(kStatusFM, value);
        // Back to MHz times 10, the scale in which FrequencyItem asks EchoDue: 98120 becomes 981.
        m_nPendingFrequency = value / 100;
    } else if (value > 5000) {
        if (!IsBandAM()) Band(zone, kBandAM);
        // 5300 becomes "src,11,3,530". The pending value stays 5300, which is how the AM echo is
        // compared.
        const int kHz = value / 10;
        text = GXR2Command::Text("src,11,%d,%d", kHz < 1000 ? 3 : 4, kHz);
        SetStatus(kStatusAM, value);
    } else if (value < 1080) {
        if (!IsBandFM()) Band(zone, kBandFM);
        // From 1000 up the text has five characters, as in "107.9"; below that four, as in "98.1".
        text = GXR2Command::Text("src,11,%d,%.1f", value >= 1000 ? 5 : 4, value / 10.0);
        SetStatus(kStatusFM, IsHDTuner() ? value * 100 : value);
    }
    Send(zone, text);
    return 1;
}

void CNilesGXR2Tuner::ClearTexts() {
    m_strStation = CQMString();
    m_strArtist = CQMString();
    m_strTitle = CQMString();
}

void CNilesGXR2Tuner::StoreText(CLockedText& field, const std::string& text, const char* trace) {
    Trace(trace, text.c_str());
    // An unchanged text leaves the change flag alone, so a repeated display line does not count as
    // news.
    if (field == text.c_str()) return;
    field = text.c_str();
    m_bTextChanged = 1;
}

// A frequency echo of the unit within the hold is taken only when it is the one asked for.
bool CNilesGXR2Tuner::EchoDue(int value) const {
    // After tuning to 98.1 MHz, an echo of 975 at 300 ms is refused and 981 is taken; past 700 ms
    // either would be.
    return m_tuneTimer.Elapsed() > kEchoHoldMs || value == m_nPendingFrequency;
}

// Item 3 of the HD tuner: "98.1FM" or "530AM".
void CNilesGXR2Tuner::FrequencyItem(const std::string& text) {
    const double number = std::atof(text.c_str());
    if (EndsWith(text, "FM")) {
        Trace(". FM %.2f", number);
        // Rounded rather than cut, since the product of a decimal fraction can fall just below the
        // whole number.
        const int x10 = static_cast<int>(std::lround(number * 10));
        if (!EchoDue(x10)) return;
        // In HD format the status may hold a sub-channel that this item lacks. With 98120 stored,
        // an echo of 98.1 gives 981 on both sides and the status is kept; storing 98100 would lose
        // the sub-channel.
        if (!m_bHDFormat)
            SetStatus(kStatusFM, x10);
        else if (x10 != Status(kStatusFM) / 100)
            SetStatus(kStatusFM, static_cast<int>(std::lround(number * 1000)));
        m_nPendingFrequency = 0;
    } else {
        const int kHz = static_cast<int>(std::lround(number));
        Trace(". AM %d", kHz);
        if (!EchoDue(kHz * 10)) return;
        SetStatus(kStatusAM, kHz * 10);
        m_nPendingFrequency = 0;
    }
}

// Item 6 of the HD tuner: "98.1-2FM", a frequency with its sub-station.
void CNilesGXR2Tuner::HDChannelItem(const std::string& text) {
    char* end = nullptr;
    // strtod leaves end at the first character after the number. "98.1-2FM" gives 98.1, then sub
    // 2, and is stored as 98100 + 20 = 98120.
    const double mhz = std::strtod(text.c_str(), &end);
    Trace(". frequency: %.2f", mhz);
    int sub = 0;
    if (*end == '-' && end[1] >= '0' && end[1] <= '9') {
        sub = end[1] - '0';
        Trace(". HDSubStation %d", sub);
        end += 2;
    }
    while (*end == ' ') ++end;
    if (end[0] == 'F' && end[1] == 'M') SetStatus(kStatusFM, static_cast<int>(std::lround(mhz * 1000)) + sub * 10);
}

void CNilesGXR2Tuner::ParseDisplay(std::string_view line) {
    if (line.substr(0, 5) != "USC,4") return;
    GXR2Fields fields(line, 6);
    const int count = fields.Number();
    // Starts as the tuner's band and may be changed by item 11, for this line alone. Item 11
    // therefore has to come before item 12 to affect it.
    int band = m_nBand;
    // Stops at the stated count or at the end of the line, whichever comes first, so too high a
    // count does no harm.
    for (int i = 0; i < count && !fields.AtEnd(); ++i) {
        const int item = fields.Number();
        std::string text;
        if (!fields.Text(text, kItemChars)) continue;
        switch (item) {
            case 3:
                if (m_bHDFormat && (EndsWith(text, "FM") || EndsWith(text, "AM")))
                    FrequencyItem(text);
                else
                    StoreText(m_strArtist, text, ". artist: %s");
                break;
            case 4: StoreText(m_strTitle, text, ". track: %s"); break;
            case 5: StoreText(m_strStation, text, ". channel name: %s"); break;
            case 6: {
                const int channel = std::atoi(text.c_str());
                // Item 6 means a channel number on XM and Sirius but a frequency in HD format; a
                // plain AM/FM tuner ignores it.
                if (IsXMTuner()) {
                    Trace(". XM channel %d", channel);
                    m_nChannel = channel;
                    SetStatus(kStatusXM, channel);
                } else if (IsSiriusTuner()) {
                    Trace(". Sirius channel %d", channel);
                    SetStatus(kStatusSirius, channel);
                } else if (m_bHDFormat) {
                    HDChannelItem(text);
                }
                break;
            }
            case 7: Trace(". genre: %s", text.c_str()); break;
            case 8: StoreText(m_strAlbum, text, ". album: %s"); break;
            case 11:
                if (text == "FM") band = kBandFM;
                if (text == "AM") band = kBandAM;
                break;
            case 12: {
                const double number = std::atof(text.c_str());
                // A text without a number also reads as 0. This leaves the method, so items after
                // it on the line are not read.
                if (number == 0) return;
                // AM is kHz x 10 on every tuner; only FM takes the HD format.
                if (band == kBandFM) {
                    // 98.1 becomes 98100 in HD format and 981 otherwise. Unlike FrequencyItem,
                    // this item is taken without asking EchoDue.
                    const int value = static_cast<int>(std::lround(number * (m_bHDFormat ? 1000 : 10)));
                    Trace(". FM %.2f", number);
                    SetStatus(kStatusFM, value);
                } else {
                    const int value = static_cast<int>(std::lround(number * 10));
                    Trace(". AM %d", value / 10);
                    SetStatus(kStatusAM, value);
                }
                m_nPendingFrequency = 0;
                break;
            }
            default: break;
        }
    }
}
