#include "brevant/pages/control/climate/hvacstatusrecord.h"

#include "brevant/core/temperaturetext.h"
#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {

constexpr int kStateCooling = 0x10;
constexpr int kMinThermostatBytes = 8;  // an empty name and the id
constexpr int kStateHeating = 0x20;

struct ModeTexts {
    const char* cooling;
    const char* heating;
    const char* otherwise;
    bool heatShown;
    bool coolShown;
};

// By mode 0 to 6; the state bits are compared as a whole.
constexpr ModeTexts kModes[] = {
    {"Off", "Off", "Off", false, false},
    {"Heat Mode", "Heat Active", "Heat Mode", true, false},
    {"Emg.Heat Mode", "Emg.Heat Active", "Emg.Heat Mode", true, false},
    {"Cool Active", "Cool Mode", "Cool Mode", false, true},
    {"Auto (Cool Active)", "Auto (Heat Active)", "Auto Mode", true, true},
    {"", "", "", true, true},
    {"Vent Mode", "Vent Mode", "Vent Mode", false, false},
};

constexpr const char* kHolds[] = {"Run", "Perm Hold", "Temp Hold", "Timed Hold"};

CQMString Hvac(const char* text) { return *text ? CQMString(text, "HVAC") : CQMString(""); }

CQMString Degrees(std::int8_t value) { return FormatTemperatureText(value * 100); }

}  // namespace

std::array<CQMString, 6> CHVACStatusEntry::Texts() const {
    const int mode = modeState & 0x0F;
    const int state = modeState & 0x70;
    std::array<CQMString, 6> texts{Degrees(heat), Degrees(temperature), Degrees(cool), CQMString(""),
                                   CQMString(fan ? "On" : "Off", "HVAC"), CQMString("")};
    if (hold < 4) texts[5] = CQMString(kHolds[hold], "HVAC");
    if (modeState & kOverrideBit) {
        texts[3] = CQMString("Network Override", "HVAC");
    } else if (mode < static_cast<int>(std::size(kModes)) && mode != kModeNotReady) {
        const ModeTexts& m = kModes[mode];
        texts[3] = Hvac(state == kStateCooling ? m.cooling : state == kStateHeating ? m.heating : m.otherwise);
        if (!m.heatShown) texts[0] = CQMString("-");
        if (!m.coolShown) texts[2] = CQMString("-");
    }
    if (mode == kModeNotReady) {
        texts.fill(CQMString("--"));
        texts[3] = CQMString("Not Ready", "HVAC");
    }
    return texts;
}

bool CHVACStatusRecord::Read(CQMMSG& record) {
    entries.clear();
    if (!record.GetInt(&count)) return false;
    const int room = RecordCount(&record, count, CHVACStatusEntry::kBytes);
    entries.reserve(static_cast<std::size_t>(room));
    for (int i = 0; i < room; ++i) {
        std::uint8_t bytes[8] = {};
        std::int32_t unused = 0;
        bool whole = true;
        for (std::uint8_t& b : bytes) whole = whole && record.GetBYTE(&b);
        if (!whole || !record.GetInt(&unused)) break;
        CHVACStatusEntry e;
        e.temperature = static_cast<std::int8_t>(bytes[0]);
        e.heat = static_cast<std::int8_t>(bytes[1]);
        e.cool = static_cast<std::int8_t>(bytes[2]);
        e.modeState = bytes[3];
        e.fan = bytes[4];
        e.hold = bytes[5];
        entries.push_back(e);
    }
    return true;
}

std::vector<std::pair<CQMString, int>> ReadStatusThermostats(CQMMSG& record) {
    std::vector<std::pair<CQMString, int>> thermostats;
    std::int32_t count = 0;
    if (!record.GetInt(&count)) return thermostats;
    const int room = RecordCount(&record, count, kMinThermostatBytes);
    for (int i = 0; i < room; ++i) {
        CQMString name;
        std::int32_t id = 0;
        if (!record.GetString(name) || !record.GetInt(&id)) break;
        thermostats.emplace_back(name, id);
    }
    return thermostats;
}
