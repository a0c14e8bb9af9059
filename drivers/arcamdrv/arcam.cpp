/*
 * Turns zone and source requests into text lines for the processor and applies the lines it sends
 * back to the zones. Requests are queued as commands, while the idle loop adds a round of status
 * polls behind them. Incoming lines collect in a list under a lock, and the idle loop takes the
 * whole list and parses it, so zone state changes there and not where bytes arrive. Zone and
 * source positions are the protocol's own numbering: index 0 is zone 1, and a source's index gives
 * its input code.
 */
#include "drivers/arcamdrv/arcam.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/audio/zonepowercommand.h"

namespace {

constexpr const char* kSource = "arcam";
// The order is the processor's input order: a position here is the index InputCode turns into a
// code, so moving a name would make it select another input.
constexpr const char* kSourceNames[CARCAM::kSources] = {"Source", "AUX", "CD", "Tuner", "DVD",
                                                        "SAT", "AV", "MultiChannel", "Tape", "VCR"};
constexpr const char* kPolls[] = {"?Z1PWR\r", "?Z2PWR\r", "?Z1VOL\r", "?Z2VOL\r", "?Z1AUD\r", "?Z2AUD\r"};

CQMString Numbered(const char* format, int number) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, number);
    return text;
}

// "Z<zone><what><value>\r"
std::string ZoneLine(int zoneNumber, const char* what, const std::string& value) {
    return "Z" + std::to_string(zoneNumber) + what + value + "\r";
}

// The processor's input code: "1"-"9" for inputs 0-8, "A" for input 9; 0 for none.
char InputCode(int index) {
    if (index < 0 || index >= CARCAM::kSources) return 0;
    return index == 9 ? 'A' : static_cast<char>('1' + index);
}

// Reverses InputCode; a code that names no input, such as '0' or 'B', gives -1.
int InputIndex(char code) {
    if (code >= '1' && code <= '9') return code - '1';
    return code == 'A' ? 9 : -1;
}

// A decimal number with an optional sign, and nothing after it; false for anything else.
bool ParseDb(const std::string& text, int* value) {
    // "-21" gives -21 and "+7" gives 7, while "-" alone fails. The limit of four digits keeps the
    // sum from overflowing, and on failure the caller's value is left untouched.
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
    if (at >= text.size() || text.size() - at > 4) return false;
    int number = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        number = number * 10 + (text[at] - '0');
    }
    *value = negative ? -number : number;
    return true;
}

}  // namespace

CARCAM::CARCAM(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(20000, 5000, def->TypeName()),
      m_queue(*this, "WARNING: Timeout wait for response") {
    // Zones and sources are found by position later, so the order in which they are added must
    // match the protocol's numbers.
    for (int i = 0; i < kZones; ++i) AddZone(new CAudioZone(this));
    for (const char* name : kSourceNames) {
        auto* source = new CAudioSource;
        source->SetConfigName(name);
        source->SetDisplayName(name);
        AddSource(source);
    }
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 2;
    SetDefaultSerial(0, 38400, 0, 0, 8, 1);
}

CARCAM::~CARCAM() = default;

// 50 percent gives 32 - 53 = -21 dB and 100 percent gives 11 dB. Integer division drops the
// remainder, so 51 percent also gives -21 and comes back from DbToVolume as 50.
int CARCAM::VolumeToDb(int percent) { return std::clamp(percent * 64 / 100 - 53, -53, 19); }

int CARCAM::DbToVolume(int db) { return std::clamp((db + 53) * 100 / 64, 0, 100); }

int CARCAM::ReadData(CQMFile* file, int version) {
    // The base class's data come first in the file and a failure there skips the client data.
    // WriteData must keep the same order.
    return CAudioZoneCtlr::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CARCAM::WriteData(CQMFile* file, int version) {
    return CAudioZoneCtlr::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CARCAM::Install() {
    // A wrong count is only reported; the loops below go by the actual counts.
    if (NZones() != kZones) AssertWrap(kSource, 124);
    if (MaxSources() != kSources) AssertWrap(kSource, 125);
    for (int i = 0; i < NZones(); ++i) {
        Zone(i)->SetID(CIDServer::NewID());
        Zone(i)->SetName(Numbered("Zone %d", i + 1));
    }
    for (int i = 0; i < MaxSources(); ++i) {
        Source(i)->SetID(CIDServer::NewID());
        Source(i)->SetConfigName(Numbered("Source %d", i + 1));
    }
    CAudioZoneCtlr::Install();
}

void CARCAM::OnComponentIdle() {
    CAudioZoneCtlr::OnComponentIdle();
    // Answers are applied before new polls are queued.
    for (const CArcamCommand& line : TakeReceived()) ParseLine(line.text);
    // The first pass polls without waiting for the timer; after that a round is due once more than
    // kPollMs has passed.
    if (m_pollTimer.Elapsed() <= kPollMs && !m_bFirstPoll) return;
    // Polls not sent by now are stale: the new round replaces them.
    m_queue.RemoveIf([](const CArcamCommand& record) { return record.poll; });
    for (const char* poll : kPolls) QueuePoll(poll);
    m_pollTimer.Restart();
    m_bFirstPoll = 0;
}

CQMString CARCAM::SourceName(CAudioSource* source) {
    const int index = SourceIndex(source);
    return index >= 0 && index < kSources ? CQMString(kSourceNames[index]) : CQMString("Error");
}

int CARCAM::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return 0;
    // Power goes into the queue ahead of the selection, and its hold gives the processor time to
    // start before AUD and VID follow. The zone is marked on at once, so a second selection does
    // not queue power again.
    if (!zone->IsOn()) {
        SendZonePower(zone, 1);
        zone->RegisterIsOn(1, 1);
    }
    const char code = InputCode(SourceIndex(source));
    if (!code) return 0;
    QueueCommand(ZoneLine(zoneIndex + 1, "AUD", std::string(1, code)));
    QueueCommand(ZoneLine(zoneIndex + 1, "VID", std::string(1, code)));
    return 1;
}

// A newer volume of a zone makes its unsent ones pointless.
int CARCAM::SetZoneVolume(CAudioZone* zone, int percent) {
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return 0;
    auto record = std::make_unique<CArcamCommand>();
    // For the first zone at 50 percent the line is "Z1VOL-21\r".
    record->text = ZoneLine(zoneIndex + 1, "VOL", std::to_string(VolumeToDb(percent)));
    // The zone index serves as the key. Other commands keep -1, so replacing a volume leaves them
    // in the queue.
    record->key = zoneIndex;
    m_queue.Replace([zoneIndex](const CArcamCommand& queued) { return queued.key == zoneIndex; }, std::move(record));
    return 1;
}

int CARCAM::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 244);
        return 0;
    }
    return ApplyZonePowerCommand(*zone, command, [&](int on) { SendZonePower(zone, on); });
}

void CARCAM::QueueCommand(const std::string& text, int key, int hold) {
    auto record = std::make_unique<CArcamCommand>();
    record->text = text;
    record->key = key;
    record->hold = hold;
    m_queue.Add(std::move(record));
}

void CARCAM::QueuePoll(const std::string& text) {
    auto record = std::make_unique<CArcamCommand>();
    record->text = text;
    record->poll = true;
    m_queue.AddSecond(std::move(record));
}

void CARCAM::SendZonePower(CAudioZone* zone, int on) {
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return;
    // Only switching on holds the line; switching off uses a hold of 0.
    QueueCommand(ZoneLine(zoneIndex + 1, "PWR", on ? "1" : "0"), -1, on ? kPowerOnHoldMs : 0);
}

std::deque<CArcamCommand> CARCAM::TakeReceived() {
    // The list is swapped out under the lock, so parsing runs without it and does not hold up
    // whoever is adding lines.
    std::lock_guard<std::mutex> lock(m_receivedLock);
    return std::exchange(m_received, {});
}

// "Z", the zone number, what the line reports and its value from the sixth character on.
void CARCAM::ParseLine(const std::string& line) {
    if (TraceOn()) {
        CQMString hex = CTraceServer::HEXString(line.data(), static_cast<int>(line.size()));
        Trace("%s", static_cast<const char*>(hex));
    }
    // Six characters are the least that hold a value: in "Z1VOL-21" the name is at 2 to 4 and the
    // value starts at 5. A PWR answer passes this check but changes nothing below; a zone is seen
    // to be off by the '0' in its AUD or VID answer.
    if (line.size() < 6 || line[0] != 'Z' || line[1] < '1' || line[1] > '9') return;
    CAudioZone* zone = Zone(line[1] - '1');
    if (!zone) return;
    const std::string what = line.substr(2, 3);
    if (what == "VOL") {
        int db = 0;
        if (ParseDb(line.substr(5), &db)) zone->RegisterVolume(DbToVolume(db));
    } else if (what == "AUD" || what == "VID") {
        ParseSourceReply(zone, line[5]);
    }
}

// "0": the zone is off; "B": it follows zone 1; else the input it plays.
void CARCAM::ParseSourceReply(CAudioZone* zone, char code) {
    if (code == '0') {
        zone->RegisterIsOn(0, 1);
    } else if (code == 'B') {
        // This takes over the source zone 1 has at this moment; a later change there reaches this
        // zone with its next answer.
        zone->RegisterCurrentSource(Zone(0)->ActiveSourceID());
    } else if (CAudioSource* source = Source(InputIndex(code))) {
        // A code that names no input becomes index -1, and nothing is registered unless Source
        // returns an object.
        zone->RegisterSourceIsOn(source->ID());
    }
}
