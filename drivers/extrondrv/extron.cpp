/*
 * Turns zone requests into SIS text and the switch's lines back into zone state. The request
 * methods queue commands and leave the zone's source and on state alone; those change once
 * ParseFrame reads the answer or a front panel report. Lines that name their output can be read on
 * their own, while a bare tie or mute answer gets its meaning from the query still pending.
 * m_nLastDeviceVolume links both directions, so the echo of a sent level is not taken for a
 * change.
 */
#include "drivers/extrondrv/extron.h"

#include <algorithm>

#include "drivers/avswitch/switchtext.h"
#include "drivers/avswitch/switchzones.h"
#include "varkel/runtime/assertwrap.h"

namespace {

using avswitch::At;
using avswitch::NumberAt;
using avswitch::Text;

constexpr const char* kSource = ".\\extron";

constexpr CSwitchFraming kFraming = {CExtron::kTextLimit, "Output %d", {SwitchFrames::kCrLf, 128, kSource, 473, 480},
                                     "\nsend Extron MSG: %s"};

// The switch's output level and the zone's volume in percent.
int LevelOf(int percent) { return std::clamp(percent, 0, 100) * CExtron::kMaxLevel / 100; }
// Both conversions truncate, so a percentage may not survive the round trip: 30 becomes level 19,
// which reads back as 29, while 50 becomes 32 and reads back as 50.
int PercentOf(int level) { return std::clamp(level, 0, CExtron::kMaxLevel) * 100 / CExtron::kMaxLevel; }

}  // namespace

CExtron::CExtron(CSystemComponentDef* def) : COwnPortSwitch(def, kFraming, 128, 5000) {
    for (int i = 0; i < kOutputs; ++i) AddZone(new CAudioZone(this));
    for (int i = 0; i < kInputs; ++i) {
        auto* source = new CAudioSource;
        source->SetInputName(CQMString(Text("IN %d", i + 1).c_str()));
        source->SetInputID(i + 1);
        AddSource(source);
    }
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    m_nFeatures = 0;
}

// The kind and output travel with the command, because ParseFrame needs them to read an answer
// that names neither. Kind 0 is for commands whose replies identify themselves.
void CExtron::Queue(const std::string& text, int kind, int queriedOutput) {
    QueueCommand(MakeCommand(text, kind, queriedOutput));
}

void CExtron::QueueTieQuery(CAudioZone* zone) { Queue(Text("%d&", zone->LogicalID()), kTie, zone->LogicalID()); }

void CExtron::QueueStatusPoll() {
    Queue("\x1bVM\r", kMuteStatus);
    for (int i = 0; i < NZones(); ++i) QueueTieQuery(Zone(i));
}

void CExtron::OnComponentIdle() {
    if (ReceiveTimer().Elapsed() > kPollMs && !HasCommand()) {
        // Restarting here spaces the polls even if the switch stays silent; otherwise the next
        // idle pass with an empty queue would poll again.
        ReceiveTimer().Restart();
        QueueStatusPoll();
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CExtron::ClientActivatedZone(CAudioZone* zone) {
    if (ZoneIndex(zone) >= 0) QueueTieQuery(zone);
}

// Returns 0 for a zone or source that is not this controller's. An input number outside 1 to 8
// returns 1 with nothing queued.
int CExtron::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    if (ZoneIndex(zone) < 0 || SourceIndex(source) < 0) return 0;
    const int output = zone->LogicalID();
    const int input = source->InputID();
    Trace("SetActiveSource zone %d source idx %d", output, input);
    if (input <= 0 || input > MaxSources()) return 1;
    // The output's video and audio are unmuted before the tie.
    if (output != 0) {
        // The operands swap places: mutes put the output first, ties the input. Input 5 to output
        // 3 gives "3*0B", "3*0Z", "5*3!".
        Queue(Text("%d*0B", output));
        Queue(Text("%d*0Z", output));
        Queue(Text("%d*%d!", input, output));
    } else {
        // Logical ID 0 addresses all outputs, so the output number is left out of the commands.
        Queue("0*B");
        Queue("0*Z");
        Queue(Text("%d*!", input));
    }
    return 1;
}

int CExtron::SetZoneVolume(CAudioZone* zone, int volume) {
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    Trace("\nSetZoneVolume zone %d volume %d", index, volume);
    const int output = zone->LogicalID();
    const int level = LevelOf(volume);
    std::unique_ptr<CSwitchCommand> command = MakeCommand(Text("%d*%02dV", output, level));
    // The output is the key by which a newer level replaces one still queued for the same zone, so
    // a dragged volume control leaves one command waiting.
    command->m_nKey = output;
    command->m_nGap = kVolumeHoldOffMs;
    ReplaceCommand(std::move(command));
    zone->m_nLastDeviceVolume = level;
    return 1;
}

int CExtron::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 321);
        return 0;
    }
    if (command != kCmdOutputOff && command != kCmdZoneOff) return 0;
    // The output is muted; the switch's mute report turns the zone off.
    const int output = zone->LogicalID();
    if (output != 0) {
        Queue(Text("%d*1Z", output));
        Queue(Text("%d*1B", output));
        RememberSource(zone, false);
    } else {
        Queue("1*Z");
        Queue("1*B");
    }
    return 1;
}

void CExtron::RegisterTie(CAudioZone* zone, int input) {
    if (zone) zone->RegisterCurrentSource(avswitch::WiredSourceID(*this, input - 1));
}

// Fields sit at fixed columns: in "Out03 In05 All" the output is at 3 and the input at 8, in
// "Out03 Vol40" the level is at 9. n still counts the line end.
void CExtron::ParseOut(const char* line, int n) {
    const int output = NumberAt(line, n, 3);
    CAudioZone* zone = ZoneByLogicalID(output);
    if (n > 9 && At(line, n, 6, "In")) {
        const int input = NumberAt(line, n, 8);
        Trace(". Zone %d  Source %d", output, input);
        RegisterTie(zone, input);
    } else if (n > 10 && At(line, n, 6, "Vol")) {
        const int level = NumberAt(line, n, 9);
        Trace(". Zone %d  Volume %d", output, PercentOf(level));
        // Levels are compared, not percentages, because several percentages share one level.
        if (zone && level != zone->m_nLastDeviceVolume) {
            zone->m_nLastDeviceVolume = level;
            zone->RegisterVolume(PercentOf(level));
        }
    }
}

void CExtron::ParseVideoMute(const char* line, int n) {
    // "Vmt03*1" has its star at column 5 and names one output; "Vmt1" has its state at column 3
    // and covers all.
    if (n > 6 && line[5] == '*') {
        const int output = NumberAt(line, n, 3);
        CAudioZone* zone = ZoneByLogicalID(output);
        if (line[6] == '0') {
            Trace(". zone %d video is ON, unmuted", output);
            if (zone) zone->RegisterIsOn(1, 1);
        } else {
            Trace(". zone %d video is OFF, muted", output);
            TurnOffWithMemory(zone);
        }
        return;
    }
    const bool on = n > 3 && line[3] == '0';
    Trace(on ? ". All Zones video is ON, unmuted" : ". All Zones video is OFF, muted");
    for (int i = 0; i < NZones(); ++i) {
        if (on)
            Zone(i)->RegisterIsOn(1, 1);
        else
            TurnOffWithMemory(Zone(i));
    }
}

void CExtron::ParseMuteStatus(const char* line, int n) {
    static const char* const kStates[] = {". Zone %d, Video ON  Audio ON", ". Zone %d, Video OFF Audio ON",
                                          ". Zone %d, Video ON  Audio OFF", ". Zone %d, Video OFF Audio OFF"};
    for (int k = 1; k <= NZones() && k - 1 < n && line[k - 1] != '\0' && line[k - 1] != 'M'; ++k) {
        const char state = line[k - 1];
        if (state >= '0' && state <= '3') Trace(kStates[state - '0'], k);
        // A digit is video mute plus twice audio mute. Just 3, both muted, turns the zone off
        // here; 1 and 2 leave it on.
        if (state == '3')
            TurnOffWithMemory(Zone(k - 1));
        else
            Zone(k - 1)->RegisterIsOn(1, 1);
    }
}

// Named lines are matched before the pending kind is consulted, so a panel report arriving during
// a query is still read as a report. Any line with text ends the pending query, even one that
// matched nothing; an empty line leaves it pending.
void CExtron::ParseFrame(char* line, int n, int left) {
    // The reply wait ends once nothing more than a partial line is left.
    if (left <= 2) EndWait();
    if (!line || n < 2) return;
    line[n - 2] = '\0';
    Trace("receive Extron MSG: %s", line);
    if (n < 3) return;
    if (At(line, n, 0, "Out")) {
        ParseOut(line, n);
    } else if (At(line, n, 0, "In")) {
        const int input = NumberAt(line, n, 2);
        Trace(". All Zones, Source %d", input);
        CAudioSource* source = Source(input - 1);
        // n includes CR LF: "In03 All" counts 10 and passes, while two trailing blanks make it 12
        // and it is ignored.
        if (n < 11 && source && source->InputConfigured())
            for (int i = 0; i < NZones(); ++i) Zone(i)->RegisterCurrentSource(source->ID());
    } else if (At(line, n, 0, "Qik") || At(line, n, 0, "Rpr")) {
        // These lines do not say which ties changed, so all outputs are queried again.
        QueueStatusPoll();
    } else if (At(line, n, 0, "Vmt")) {
        ParseVideoMute(line, n);
    } else if (PendingKind() == kMuteStatus) {
        ParseMuteStatus(line, n);
    } else if (PendingKind() == kTie) {
        const int input = NumberAt(line, n, 0);
        // A tie answer of 0 leaves the zone's source as it was.
        if (input > 0) {
            Trace(". Zone %d, Source %d (query response)", QueriedOutput(), input);
            RegisterTie(ZoneByLogicalID(QueriedOutput()), input);
        }
    }
    EndPending();
}
