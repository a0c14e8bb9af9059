// The zone-controller operations of the receiver, each queuing its frames.
#include "drivers/sonydrv/sonycav.h"
#include "drivers/sonydrv/sonycavzone.h"
#include "varkel/runtime/assertwrap.h"

namespace {

struct CFunctionCode {
    int command;
    std::uint8_t code;
};

constexpr CFunctionCode kZoneFunctions[] = {
    {5004, 0x10}, {5005, 0x13}, {5006, 0x11}, {5007, 0x12}, {5008, 0x0E}, {5009, 0x14}, {5011, 0x0F},
};

constexpr CFunctionCode kSystemFunctions[] = {
    {1350, 0x13}, {1351, 0x10}, {1352, 0x11}, {1353, 0x12}, {1354, 0x0E}, {1355, 0x14}, {1356, 0x0F},
    {1480, 0x0F}, {1450, 0x0B}, {1451, 0x02}, {1452, 0x03}, {1453, 0x04}, {1454, 0x05}, {1455, 0x06},
    {1456, 0x07}, {1457, 0x08}, {1458, 0x09}, {1459, 0x0A}, {1462, 0x19}, {1464, 0x18}, {1465, 0x17},
    {1466, 0x15}, {1467, 0x16}, {1468, 0x1A}, {1484, 0x1B}, {1486, 0x1D}, {1487, 0x1C}, {1491, 0x0C},
    {1575, 0xC3}, {1576, 0xC2}, {1581, 0xC4},
};

template <std::size_t N>
const CFunctionCode* Find(const CFunctionCode (&table)[N], int command) {
    for (const CFunctionCode& entry : table)
        if (entry.command == command) return &entry;
    return nullptr;
}

constexpr int kTriggers = 7;
constexpr int kPresets = 10;

}  // namespace

void CSonyCAV::ClientActivatedZone(CAudioZone* zone) {
    if (zone) QueueStatusQuery(zone->LogicalID());
}

int CSonyCAV::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || sourceIndex < 0) return 0;
    const auto id = static_cast<std::uint8_t>(zone->LogicalID());
    if (zoneIndex == 0 && !zone->IsOn()) {
        Queue({0x55, id, static_cast<std::uint8_t>(SourceNumber(zone)), 0x82}, kPowerOnGapMs);
        m_nPoweredOnZone = zone->LogicalID();
        m_powerOnTimer.Restart();
        zone->RegisterIsOn(1, 1);
    }
    Queue({0x55, id, static_cast<std::uint8_t>(sourceIndex + 1), static_cast<std::uint8_t>(0xA0 + sourceIndex)});
    return 1;
}

int CSonyCAV::SetZoneVolume(CAudioZone* zone, int) {
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return 0;
    const auto* cavZone = dynamic_cast<CSonyCAVZone*>(zone);
    // The receiver only toggles mute, so it is sent when its state and the core's differ.
    if (cavZone && (cavZone->m_bDeviceMute != 0) != (zone->MuteState() != 0))
        Queue({0x55, static_cast<std::uint8_t>(zone->LogicalID()), 0, zoneIndex == 0 ? std::uint8_t{0x87} : std::uint8_t{0x8E}});
    return 1;
}

int CSonyCAV::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap("sonyCAV", 382);
        return 0;
    }
    const int index = ZoneIndex(zone);
    const auto id = static_cast<std::uint8_t>(zone->LogicalID());
    const auto source = static_cast<std::uint8_t>(SourceNumber(zone));
    const bool main = index == 0;
    if (const CFunctionCode* function = Find(kZoneFunctions, command)) {
        Queue({0x55, id, source, function->code});
        return 1;
    }
    switch (command) {
        case kCmdRampUp:
        case kCmdRampDown: {
            if (index < 0) return 0;
            const bool up = command == kCmdRampUp;
            Trace(up ? "Begin RampVolUp" : "Begin RampVolDown");
            const std::uint8_t code = main ? (up ? 0x85 : 0x86) : (up ? 0x8C : 0x8D);
            Queue({0x55, main ? std::uint8_t{1} : id, source, code});
            m_ramp[static_cast<std::size_t>(index)] = up ? 1 : -1;
            m_rampTimers[static_cast<std::size_t>(index)].Restart();
            return 1;
        }
        case kCmdRampEndUp:
        case kCmdRampEndDown:
            Trace("End RampVolume");
            if (index >= 0) m_ramp[static_cast<std::size_t>(index)] = 0;
            return 1;
        case kCmdZoneOn:
            if (zone->ActiveSourceID() < 0) return 0;
            Queue({0x55, id, source, 0x82});
            return zone->SetDefaultSource();
        case kCmdZoneOff:
            if (zone->ActiveSourceID() < 0) return 0;
            Queue({0x55, id, source, 0x83});
            RegisterOff(zone);
            return 0;
        default: return 0;
    }
}

int CSonyCAV::SystemCommand(CAudioZone* zone, int command) {
    const CFunctionCode* function = Find(kSystemFunctions, command);
    if (!zone || !function) return 0;
    Queue({0x55, static_cast<std::uint8_t>(zone->LogicalID()), static_cast<std::uint8_t>(SourceNumber(zone)),
           function->code});
    return 1;
}

int CSonyCAV::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* modes = ModeCategory(category);
    if (!modes || !zone) return 0;
    Queue({0x55, static_cast<std::uint8_t>(zone->LogicalID()), modes->OptionBYTE(option)});
    return 1;
}

CQMString CSonyCAV::CommandName(int n) {
    CQMString name(CQMSTRING_CHAR);
    if (n == 0)
        name = CQMString("MainZone 12V Trigger On/Off");
    else if (n >= 1 && n < kTriggers)
        name.Format("Zone%d 12V Trigger On/Off", n);
    else if (n >= kTriggers && n < kTriggers + 5)
        name.Format("Preset %d / Disk %d", n - kTriggers + 1, n - kTriggers + 1);
    else if (n >= kTriggers + 5 && n < kTriggers + kPresets)
        name.Format("Preset %d", n - kTriggers + 1);
    else
        name = CQMString("ERROR");
    return name;
}

int CSonyCAV::ExecuteCommand(CAudioZone* zone, int n) {
    if (!zone || zone->LogicalID() < 1) return 0;
    const auto id = static_cast<std::uint8_t>(zone->LogicalID());
    const auto source = static_cast<std::uint8_t>(SourceNumber(zone));
    // Every trigger command toggles the issuing zone's own trigger, whatever its number.
    if (n >= 0 && n < kTriggers) Queue({0x55, id, source, static_cast<std::uint8_t>(0x8F + id)});
    if (n >= kTriggers && n < kTriggers + kPresets)
        Queue({0x57, id, source, 0, static_cast<std::uint8_t>(n - kTriggers + 1)});
    return 1;
}
