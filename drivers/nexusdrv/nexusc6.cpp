#include "drivers/nexusdrv/nexusc6.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "drivers/lineport/linenumbers.h"
#include "drivers/lineport/zonenames.h"
#include "drivers/nexusdrv/nexusc6zone.h"
#include "drivers/nexusdrv/nexusi.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/zonepowercommand.h"

namespace {
constexpr const char* kSource = "nexusc6";

int ModelZones(int type) {
    switch (type) {
    case CNexusC6::kType12: return 12;
    case CNexusC6::kType18: return 18;
    default: return 6;
    }
}

CQMString InputName(int index) {
    if (index == 0) return CQMString("Tuner");
    CQMString name(CQMSTRING_CHAR);
    name.Format("Input %d", index);
    return name;
}

// Transport keys of ZoneCommand and remote functions of SystemCommand, as function codes.
struct CFunctionCode {
    int command;
    const char* code;
};
constexpr CFunctionCode kTransport[] = {{5004, "RW"}, {5008, "PL"}, {5009, "NE"}, {5011, "FF"}};
constexpr CFunctionCode kSystem[] = {
    {1462, "OK"}, {1464, "LE"}, {1465, "RI"}, {1466, "UP"}, {1467, "DN"}, {1468, "EX"},
    {1484, "ME"}, {1485, "OK"}, {1487, "GU"}, {1490, "DI"}, {1569, "TR"}, {1572, "IN"},
};

template <std::size_t N>
const char* CodeOf(const CFunctionCode (&table)[N], int command) {
    for (const CFunctionCode& entry : table)
        if (entry.command == command) return entry.code;
    return nullptr;
}

std::string Line(const char* format, int zoneNumber, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, zoneNumber, value);
    return text;
}
}  // namespace

CNexusC6::CNexusC6(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()), m_nModelZones(ModelZones(def->TypeID())) {
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 4;
    for (int i = 0; i < m_nModelZones; ++i) AddZone(new CNexusC6Zone(this));
    for (int i = 0; i < kInputs; ++i) {
        auto* source = new CAudioSource();
        source->SetConfigName(InputName(i));
        source->SetDisplayName(InputName(i));
        AddSource(source);
    }
}

CNexusC6::~CNexusC6() = default;

CNexusInterface* CNexusC6::Port() const { return LinePortOf<CNexusInterface>(*this); }

int CNexusC6::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CNexusC6::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CNexusC6::Install() {
    if (NZones() != m_nModelZones) AssertWrap(kSource, 122);
    if (MaxSources() > kMaxZones) AssertWrap(kSource, 123);
    NameZonesAndSources(*this);
    CAudioZoneCtlr::Install();
}

void CNexusC6::Command(const std::string& text, int delayMs, int key) {
    QueueLine(Port(), std::make_unique<CLineCommand>(text, 1, delayMs, key));
}

void CNexusC6::Poll(const char* kind, int zoneNumber) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%02d?\r\n", kind, zoneNumber);
    QueueLine(Port(), std::make_unique<CLineCommand>(text, 1), true);
}

void CNexusC6::SendPower(int zoneIndex, int on) { Command(Line("Z%02d%d\r\n", zoneIndex + 1, on), kPowerDelayMs); }

void CNexusC6::SendFunction(int zoneIndex, const char* code) {
    char text[32];
    std::snprintf(text, sizeof text, "F%02d%s\r\n", zoneIndex + 1, code);
    Command(text);
}

// The first pass asks for everything; later the volumes every 10 s, the inputs every 60 s.
void CNexusC6::OnComponentIdle() {
    if (!Port()) return;
    if (m_bFirstPass || m_volumeTimer.Elapsed() > kVolumePollMs) {
        for (int zone = 1; zone <= NZones(); ++zone) Poll("V", zone);
        m_volumeTimer.Restart();
    }
    if (m_bFirstPass || m_statusTimer.Elapsed() > kStatusPollMs) {
        for (int zone = 1; zone <= NZones(); ++zone) {
            if (m_bFirstPass) Poll("Z", zone);
            Poll("S", zone);
        }
        m_statusTimer.Restart();
    }
    m_bFirstPass = 0;
    CAudioZoneCtlr::OnComponentIdle();
}

CQMString CNexusC6::SourceName(CAudioSource* source) { return InputName(SourceIndex(source)); }

int CNexusC6::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int input = SourceIndex(source);
    if (zoneIndex < 0 || zoneIndex >= kMaxZones || input < 0 || input >= kInputs) return 0;
    if (!zone->IsOn()) SendPower(zoneIndex, 1);
    zone->RegisterIsOn(1, 1);
    if (input == 0) Command(Line("S%02dT\r\n", zoneIndex + 1, 0));
    else Command(Line("S%02d%d\r\n", zoneIndex + 1, input));
    return 1;
}

int CNexusC6::SetZoneVolume(CAudioZone* zone, int percent) {
    const int zoneIndex = ZoneIndex(zone);
    const int attenuation = -static_cast<int>(std::trunc(CAudioSystem::PCTToDB(percent, kMinDB, kMaxDB, kCurve)));
    CNexusInterface* port = Port();
    if (!port || zoneIndex < 0) return 0;
    port->RemoveQueuedVolume(zoneIndex);
    Command(Line("V%02d%02d\r\n", zoneIndex + 1, attenuation), 0, zoneIndex);
    return 1;
}

int CNexusC6::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 242);
        return 0;
    }
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return 0;
    if (const char* code = CodeOf(kTransport, command)) {
        SendFunction(zoneIndex, code);
        return 1;
    }
    return ApplyZonePowerCommand(*zone, command, [&](int on) { SendPower(zoneIndex, on); });
}

int CNexusC6::SystemCommand(CAudioZone* zone, int command) {
    const int zoneIndex = ZoneIndex(zone);
    const char* code = CodeOf(kSystem, command);
    if (zoneIndex < 0 || !code) return 0;
    SendFunction(zoneIndex, code);
    return 1;
}

// "S", "V" or "Z", the zone in two digits, then the input ('T': the tuner), the attenuation in
// two digits or the power state.
void CNexusC6::ParseZoneReply(const std::string& line) {
    int zoneNumber = 0;
    if (line.empty() || !DigitsAt(line, 1, 2, &zoneNumber)) return;
    CAudioZone* zone = Zone(zoneNumber - 1);
    if (!zone || zoneNumber < 1) return;
    int value = 0;
    switch (line[0]) {
    case 'S':
        if (line.size() > 3 && line[3] == 'T') value = 0;
        else if (!DigitsAt(line, 3, 1, &value)) return;
        if (CAudioSource* source = Source(value)) zone->RegisterCurrentSource(source->ID());
        break;
    case 'V':
        if (DigitsAt(line, 3, 2, &value)) zone->RegisterVolume(CAudioSystem::DBToPCT(-value, kMinDB, kMaxDB, kCurve));
        break;
    case 'Z':
        if (DigitsAt(line, 3, 1, &value)) zone->RegisterIsOn(value, 1);
        break;
    }
}
