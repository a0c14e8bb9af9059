/*
 * Drives a matrix switch that addresses its outputs by group and place, and keeps the zones'
 * sources in step with it. Zone calls turn a zone index into group and place and queue a short
 * text command; the switch's group reports come back through ParseFrame, which registers the
 * sources. A route is therefore not registered by the call that asks for it, only by the report
 * that follows. Switching an output off is the exception: that command is not waited for, so the
 * call clears the source itself.
 */
#include "drivers/keydigitaldrv/keydigital.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "drivers/avswitch/switchtext.h"
#include "drivers/avswitch/switchzones.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

using avswitch::Text;

constexpr const char* kSource = ".\\keydigital";

constexpr CSwitchFraming kFraming = {CKeyDigital::kTextLimit, "Output %d",
                                     {SwitchFrames::kGroupReport, 128, kSource, 371, 377}, "\nsend KeyDigital MSG: %s"};

constexpr int kGroupSize = 4;
// The most of a report the parser reads.
constexpr int kReportLength = 9;
// A report shorter than this (the rest buffered) is still coming.
constexpr int kPartialReport = 6;

// Zone index 5, which is output 6, gives group 2 and place 2; with input 3 its route command is
// "0223".
int GroupOf(int zoneIndex) { return zoneIndex / kGroupSize + 1; }
int PlaceOf(int zoneIndex) { return zoneIndex % kGroupSize + 1; }

}  // namespace

int CKeyDigital::OutputsOf(int type) {
    if (type == kTypes[0]) return 8;
    if (type == kTypes[1]) return 16;
    return 0;
}

CKeyDigital::CKeyDigital(CSystemComponentDef* def) : COwnPortSwitch(def, kFraming, 128, 30000) {
    for (int i = 0, n = OutputsOf(def ? def->TypeID() : 0); i < n; ++i) AddZone(new CAudioZone(this));
    for (int i = 0; i < kInputs; ++i) {
        auto* source = new CAudioSource;
        source->SetInputName(CQMString(Text("IN %d", i + 1).c_str()));
        source->SetInputID(i + 1);
        AddSource(source);
    }
    SetDefaultSerial(0, 4800, 0, 0, 8, 1);
    m_nFeatures = 0;
    m_nBaseSettings[0] = 0;
    m_nBaseSettings[3] = 12;
}

void CKeyDigital::Queue(const std::string& text, bool awaitsReply) {
    std::unique_ptr<CSwitchCommand> command = MakeCommand(text);
    // With a reply time-out of 0 the queue moves on without waiting for an answer.
    if (!awaitsReply) command->m_nReplyTimeout = 0;
    QueueCommand(std::move(command));
}

void CKeyDigital::ClientActivatedZone(CAudioZone* zone) {
    const int index = ZoneIndex(zone);
    if (index >= 0) Queue(Text("%02dww", GroupOf(index)), true);
}

int CKeyDigital::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int index = ZoneIndex(zone);
    if (index < 0 || SourceIndex(source) < 0) return 0;
    const int input = source->InputID();
    Trace("SetActiveSource zone %d source idx %d", index + 1, input);
    // An input number the switch lacks counts as handled although nothing is queued; 0 is returned
    // only for a zone or source that is not this controller's.
    if (input <= 0 || input > MaxSources()) return 1;
    Queue(Text("%02d%d%d", GroupOf(index), PlaceOf(index), input), true);
    Queue(Text("%02dn%d", GroupOf(index), PlaceOf(index)), false);
    return 1;
}

int CKeyDigital::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 257);
        return 0;
    }
    if (command != kCmdOutputOff && command != kCmdZoneOff) return 0;
    const int index = ZoneIndex(zone);
    Queue(Text("%02dm%d", GroupOf(index), PlaceOf(index)), false);
    // The output shows no source from now on; its on state is the core's.
    if (zone->ActiveSourceID() >= 0) {
        // The source must be remembered before it is cleared, since afterwards the zone no longer
        // knows it.
        RememberSource(zone, false);
        zone->RegisterCurrentSource(-1);
    }
    return 1;
}

void CKeyDigital::ParseFrame(char* frame, int n, int left) {
    // With more than six bytes still buffered the wait goes on; it ends with a frame that leaves
    // less.
    if (left <= kPartialReport) EndWait();
    // The extra zeroed byte ends the text even when all nine characters are filled; longer frames
    // are cut.
    char text[kReportLength + 1] = {};
    const int length = std::min(n, kReportLength);
    std::memcpy(text, frame, static_cast<std::size_t>(length));
    Trace("receive KeyDigital MSG: %s", text);
    if (!avswitch::At(text, length, 0, "UU")) return;
    const int group = avswitch::NumberAt(text, length, 6);
    // A missing or zero group number would give output numbers below 1.
    if (group < 1) return;
    for (int k = 0; k < kGroupSize; ++k) {
        const int digit = avswitch::DigitAt(text, length, 2 + k);
        // In group 2 the second digit (k = 1) belongs to output 4 * 1 + 1 + 1 = 6.
        const int output = kGroupSize * (group - 1) + k + 1;
        Trace(". Source %d,  zone %d", digit, output);
        CAudioZone* zone = Zone(output - 1);
        // A digit of 0 means no input and leaves the registered source as it is. Groups beyond the
        // last output find no zone and are skipped.
        if (zone && digit >= 1 && Source(digit - 1)) zone->RegisterCurrentSource(avswitch::WiredSourceID(*this, digit - 1));
    }
}
