/*
 * Turns zone and source requests into queued text commands and registers the zone's state from
 * what the device sends back. Requests such as SetActiveSource only add to m_queue; HasCommand and
 * ProcessCommand release and send the entries. ProcessIncomingData gathers bytes in m_buffer, has
 * them cut into frames and hands each frame to ProcessMessage. The source and the off state are
 * registered there, so a request that returns 1 has been queued but not yet confirmed.
 */
#include "drivers/parasounddrv/parasoundzhd.h"

#include "drivers/parasounddrv/parasoundline.h"
#include "drivers/parasounddrv/zhdzone.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {
constexpr const char* kSource = "parasoundZhd";
constexpr int kMinFrame = 4;
constexpr int kKeepBelow = 2;
}  // namespace

CParasoundZhd::CParasoundZhd(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(kBufferSize, 30000, TypeName()), m_queue(*this, "Command timed out") {
    AddZone(new CZhdZone(this));
    // The order matters: source index i stands for device input i + 1.
    for (int i = 0; i < kInputs; ++i) AddSource(new CAudioSource);
    m_nBaseSettings[0] = 0;
    m_nBaseSettings[1] = 8;
    m_nFeatures = 0;
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CParasoundZhd::~CParasoundZhd() { m_queue.Clear(); }

int CParasoundZhd::ReadData(CQMFile* file, int version) {
    // The client data come first, in the same order as WriteData stores them; && stops at the
    // first part that fails.
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CParasoundZhd::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CParasoundZhd::Install() {
    Zone(0)->SetName(CQMString("Zhd Zone"));
    Zone(0)->SetID(CIDServer::NewID());
    // Needs the ID assigned just above, so the two lines cannot change places.
    CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(Zone(0)->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) {
        Source(i)->SetID(CIDServer::NewID());
        CQMString name(CQMSTRING_CHAR);
        name.Format("In %d", i + 1);
        Source(i)->SetConfigName(name);
    }
    CAudioZoneCtlr::Install();
}

CQMString CParasoundZhd::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

void CParasoundZhd::RememberSource(CAudioZone* zone) {
    // A negative ID means no active source; the index saved earlier then stays.
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
}

void CParasoundZhd::ClientActivatedZone(CAudioZone*) {
    Trace("ClientActivatedZone, Zhd zone");
    // Only the answer to RI updates the zone: ProcessMessage drops a reply such as "*RS1", which
    // is no IN text.
    Queue("RS1");
    Queue("RI");
}

// The zone's state follows from the device's reply.
int CParasoundZhd::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || sourceIndex < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", zoneIndex, sourceIndex);
    // Indexes count from 0, the device's inputs from 1: source 2 goes out as "IN3".
    Queue("IN" + std::to_string(sourceIndex + 1));
    return 1;
}

int CParasoundZhd::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 195);
        return 0;
    }
    // Zone on queues nothing here; it is left to the zone's default source, whose result is passed
    // on.
    if (command == kCmdZoneOn) return zone->SetDefaultSource();
    if (command != kCmdZoneOff) return 0;
    Queue("IN0");
    RememberSource(zone);
    return 1;
}

void CParasoundZhd::ProcessMessage(const std::uint8_t* bytes, int count) {
    // The text is count - 1 bytes long, so a count of 0 would wrap to a huge size.
    if (!bytes || count < 1) return;
    // The final CR ends the text.
    const std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count - 1));
    Trace("receive Parasound MSG: %s", text.c_str());
    if (text.size() < 3 || text.compare(1, 2, "IN") != 0) return;
    CAudioZone* zone = Zone(0);
    // "*IN3" gives index 2. Any other IN text, "*IN0" among them, falls through to zone off.
    if (text.size() == 4 && text[3] >= '1' && text[3] <= '0' + kInputs) {
        const int index = text[3] - '1';
        Trace(". Source %d", index + 1);
        CAudioSource* source = Source(index);
        // A source whose input is not configured is registered as -1 in place of its ID.
        zone->RegisterSourceIsOn(source->InputConfigured() ? source->ID() : -1);
        return;
    }
    Trace(". Zone Off");
    // Must precede RegisterIsOn: IsOn still tells a zone going off from one already off, whose
    // saved source is left alone.
    if (zone->IsOn()) RememberSource(zone);
    zone->RegisterIsOn(0, 1);
}

int CParasoundZhd::HasCommand() { return m_queue.ReadyToSend(); }

int CParasoundZhd::ProcessCommand() {
    return parasound::SendNext(m_queue, *this, "send Parasound MSG: %s",
                               [](const CZhdCommand& command) { return command.Text(); });
}

int CParasoundZhd::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    // A refused delivery returns 0 and no frame is cut from it; an empty one has already returned
    // 1 above.
    if (!parasound::TakeDelivery(m_buffer, bytes, count, kSource, 318, 324)) return 0;
    parasound::CutStarFrames(m_buffer, m_queue, kMinFrame, kKeepBelow,
                             [this](const std::uint8_t* frame, int length) { ProcessMessage(frame, length); });
    return 1;
}
