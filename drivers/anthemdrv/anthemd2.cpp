/*
 * Turns zone operations into text lines queued on the shared Anthem link and turns reply lines
 * back into zone state. Power, input, volume and key commands go out through Command;
 * OnComponentIdle queues the polls, and their answers come back through ParseAnthemReply. Power is
 * registered as soon as its line is queued, while input and volume are registered here only from a
 * reply. Zones count from 0 in the code and from 1 on the wire; inputs count from 0 in both.
 */
#include "drivers/anthemdrv/anthemd2.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "drivers/anthemdrv/anthemi.h"
#include "drivers/anthemdrv/anthemvolumemap.h"
#include "drivers/lineport/linenumbers.h"
#include "drivers/lineport/zonenames.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"
#include "varkel/audio/zonepowercommand.h"

namespace {
constexpr const char* kSource = "anthemd2";
constexpr int kFamilyAudio = 10;
constexpr int kCommandMainZoneOn = 1334, kCommandMainZoneOff = 1335;
constexpr const char* kInputNames[] = {"CD", "2 Ch Bal", "6 Ch SE", "Tape", "Tuner", "DVD", "TV", "SAT", "VCR"};
constexpr const char* kCommands[] = {"!1LMDUP", "!1LMDDOWN", "!1LTN00", "!1LTN01", "!1LTN02", "!1LTNUP"};

// Index 9, one past the named inputs, reads "AUX"; a negative index and anything above 9 read
// "Error".
const char* InputName(int index) {
    if (index >= 0 && index < CAnthemD2::kInputs) return kInputNames[index];
    return index == CAnthemD2::kInputs ? "AUX" : "Error";
}

std::string Line(const char* format, int zoneNumber, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, zoneNumber, value);
    return text;
}
}  // namespace

// A value that rounds to zero is +0.0, so that it is sent as "+0.0".
double CAnthemD2::VolumeDB(const Scale& scale, int percent) {
    // -20.3 dB doubles to -40.6, is cut to -40 and gives -20.0. -0.3 is cut to -0.0, which passes
    // a >= 0 test; without the added 0.0, SetZoneVolume would print it as "+-0.0".
    return std::trunc(2.0 * CAudioSystem::PCTToDB(percent, scale.minDB, scale.maxDB, scale.curve)) / 2.0 + 0.0;
}

CAnthemD2::CAnthemD2(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()) {
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 2;
    for (int i = 0; i < kZones; ++i) AddZone(new CAudioZone(this));
    // The order of the names fixes the source index, which is the input digit on the wire: DVD is
    // 5.
    for (const char* name : kInputNames) {
        auto* source = new CAudioSource();
        source->SetConfigName(CQMString(name));
        source->SetDisplayName(CQMString(name));
        AddSource(source);
    }
    if (!WriteAnthemVolumeMap()) Trace("VOLMAP.CSV not written");
}

CAnthemD2::~CAnthemD2() = default;

CAnthemInterface* CAnthemD2::Port() const { return LinePortOf<CAnthemInterface>(*this); }

void CAnthemD2::RegisterZoneCommands() {
    if (NZones() < 1) return;
    CEventServer::CheckCommand(Zone(0)->ID(), kCommandMainZoneOn, kFamilyAudio, 1);
    CEventServer::CheckCommand(Zone(0)->ID(), kCommandMainZoneOff, kFamilyAudio, 1);
}

int CAnthemD2::ReadData(CQMFile* file, int version) {
    // The client data comes first, as in WriteData; the two methods must keep the same order or
    // the data is read at the wrong place.
    if (!ReadClientData(file, version) || !CAudioZoneCtlr::ReadData(file, version)) return 0;
    RegisterZoneCommands();
    return 1;
}

int CAnthemD2::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CAnthemD2::Install() {
    if (NZones() != kZones) AssertWrap(kSource, 146);
    if (MaxSources() > kInputs) AssertWrap(kSource, 147);
    NameZonesAndSources(*this);
    CAudioZoneCtlr::Install();
    RegisterZoneCommands();
}

void CAnthemD2::Command(const std::string& text, int delayMs) {
    QueueLine(Port(), std::make_unique<CLineCommand>(text, 0, delayMs));
}

// The processor takes no command for a while after its main zone is switched on.
void CAnthemD2::SendAnthemPower(CAudioZone* zone, int on) {
    // Callers must have ruled out an index of -1, which would send "P0". Only switching on the
    // main zone carries the 5000 ms delay.
    const int index = ZoneIndex(zone);
    Command(Line("P%dP%d", index + 1, on), index == 0 && on ? kPowerOnDelayMs : 0);
    zone->RegisterIsOn(on, 1);
}

// Only zones that some panel shows are asked about, and only while no command waits.
void CAnthemD2::OnComponentIdle() {
    CAnthemInterface* port = Port();
    if (!port) return;
    // The first pass need not wait for the timer, so the state is asked for at the first idle call
    // that finds the queue empty.
    if (port->NQueuedCommands() == 0 && (m_bFirstPass || m_statusTimer.Elapsed() > kStatusPollMs)) {
        Trace("POSTING STATUS QUERIES");
        CTabLayoutManager* tabs = CAudioServer::Instance()->TabLayoutManager();
        for (int i = 0; i < NZones(); ++i) {
            if (!tabs->HasAnyTabID(Zone(i)->ID())) continue;
            for (const char* poll : {"P%dP?", "P%dS?", "P%dV?"})
                QueueLine(port, std::make_unique<CLineCommand>(Line(poll, i + 1, 0), 1), true);
        }
        m_bFirstPass = 0;
        m_statusTimer.Restart();
    }
    CAudioZoneCtlr::OnComponentIdle();
}

int CAnthemD2::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int input = SourceIndex(source);
    if (zoneIndex < 0 || input < 0) return 0;
    // The power line is queued before the input line, so that the zone is told to switch on before
    // it is given an input.
    if (!zone->IsOn()) SendAnthemPower(zone, 1);
    Command(Line("P%dS%d", zoneIndex + 1, input));
    return 1;
}

int CAnthemD2::SetZoneVolume(CAudioZone* zone, int percent) {
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return 0;
    const double dB = VolumeDB(ScaleOf(zoneIndex), percent);
    char text[32];
    // printf gives a negative number its minus but a positive one no plus, so the plus is in the
    // format: 2.0 in the main zone becomes "P1VM+2.0".
    std::snprintf(text, sizeof text, dB >= 0 ? "P%dVM+%.1f" : "P%dVM%.1f", zoneIndex + 1, dB);
    Command(text);
    return 1;
}

int CAnthemD2::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 250);
        return 0;
    }
    if (ZoneIndex(zone) < 0) return 0;
    return ApplyZonePowerCommand(*zone, command, [&](int on) { SendAnthemPower(zone, on); });
}

CQMString CAnthemD2::SourceName(CAudioSource* source) { return CQMString(InputName(SourceIndex(source))); }

int CAnthemD2::ExecuteCommand(CAudioZone*, int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kCommands))) return 0;
    Command(kCommands[index]);
    return 1;
}

// "P", the zone digit, then "VM" and the dB value, "P" and the power state, or "S" and the input.
void CAnthemD2::ParseAnthemReply(const std::string& line) {
    int zoneNumber = 0;
    // "P1P1" is as short as a useful reply gets; the length test is what lets line[2] and line[3]
    // be read below.
    if (line.size() < 4 || line[0] != 'P' || !DigitsAt(line, 1, 1, &zoneNumber)) return;
    CAudioZone* zone = Zone(zoneNumber - 1);
    if (!zone || zoneNumber < 1) return;
    int input = 0;
    double dB = 0;
    if (line.compare(2, 2, "VM") == 0) {
        const Scale& scale = ScaleOf(zoneNumber - 1);
        // Converted on the same scale the zone's volume is sent with; the other scale would
        // register a wrong percent.
        if (RealAt(line, 4, &dB)) zone->RegisterVolume(CAudioSystem::DBToPCT(dB, scale.minDB, scale.maxDB, scale.curve));
    } else if (line[2] == 'P') {
        zone->RegisterIsOn(line[3] != '0' ? 1 : 0, 1);
    } else if (line[2] == 'S' && DigitsAt(line, 3, 1, &input)) {
        if (CAudioSource* source = Source(input)) zone->RegisterCurrentSource(source->ID());
    }
}
