/*
 * Presents a matrix switcher as zones and sources: each routing or off request becomes a numbered
 * key command queued on the shared link, and the zone state is registered at once without waiting
 * for the device. The idle loop queues status queries, and their answers come back through
 * ProcessFrame, which sets the zones to what the switcher reports. The component type fixes the
 * command prefix, the zone names and the number of outputs. Without a link, requests still update
 * the zones but send nothing.
 */
#include "drivers/kevadrv/kevak917.h"

#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/kevatypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct CK917Model {
    int firstType;
    const char* prefix;
    const char* zoneName;
};

// Four types per family, 8, 16, 24 and 32 outputs.
constexpr CK917Model kModels[] = {
    {10063, "&K917,", "K917 Output %d"},
    {10099, "&K9,", "K9 Output %d"},
    {10103, "&K95,", "K95 Output %d"},
};

// The families cover 10063 to 10066, 10099 to 10102 and 10103 to 10106. A type outside them gets
// the first model's prefix and names.
const CK917Model& ModelOf(int typeId) {
    for (const CK917Model& model : kModels)
        if (typeId >= model.firstType && typeId < model.firstType + 4) return model;
    return kModels[0];
}

}  // namespace

void CK917Zone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, kKevaEventFamily, 0);
    for (int command : {1332, 1605, 1333}) CEventServer::CheckCommand(ID(), command, kKevaEventFamily, 1);
    CEventServer::CheckCondition(ID(), 3701, kKevaEventFamily);
}

CK917::CK917(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CTraceProducer(def ? def->TypeName() : CQMString()),
      m_prefix(ModelOf(ComponentType()).prefix),
      m_zoneNamePattern(ModelOf(ComponentType()).zoneName) {
    const CK917Model& model = ModelOf(ComponentType());
    // The offset within the family gives the size: type 10101 is 10099 + 2, so 8 * 3 = 24 outputs.
    const int zones = 8 * (ComponentType() - model.firstType + 1);
    for (int z = 0; z < zones; ++z) AddZone(new CK917Zone(this));
    for (int s = 1; s <= kSources; ++s) {
        auto* source = new CAudioSource;
        source->SetConfigName(KevaFormat("Source %d", s));
        source->SetDisplayName(KevaFormat("Source %d", s));
        AddSource(source);
    }
    m_nBaseSettings[0] = 0;
    m_nBaseSettings[1] = 4;
    m_nBaseSettings[2] = 9;
    SetComponentFlags(1 << 30);
}

void CK917::Install() {
    for (int z = 0; z < NZones(); ++z) {
        CAudioZone* zone = Zone(z);
        zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(z + 1);
        zone->SetName(KevaFormat(m_zoneNamePattern, z + 1));
    }
    for (int s = 0; s < MaxSources(); ++s) {
        Source(s)->SetID(CIDServer::NewID());
        // Replaces the configuration name set in the constructor; the display name stays "Source
        // n".
        Source(s)->SetConfigName(KevaFormat("Input %d", s + 1));
    }
    CAudioZoneCtlr::Install();
}

// Before version 223 the switcher carried a link block of its own; it is read and forgotten.
int CK917::ReadData(CQMFile* file, int version) {
    // The old block must still be read, into a temporary, so that the file stands at the
    // controller's data afterwards.
    if (version < 223) {
        CDeviceInterface oldLink(0, 0, CQMString(CQMSTRING_CHAR));
        oldLink.ReadClientData(file, version);
    } else if (!CBridgeClient::ReadClientData(file, version)) {
        return 0;
    }
    return CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

// The client block goes before the controller's data, the order in which ReadData takes them from
// version 223 on.
int CK917::WriteData(CQMFile* file, int version) {
    const int client = CBridgeClient::WriteClientData(file, version);
    return client && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CK917::RegisterEventServer() { CEventServer::CheckCommand(ID(), 1573, kKevaEventFamily, 1); }

// The code is padded to three digits and the link takes ownership of the command. With no link the
// key is dropped silently.
void CK917::QueueKey(CKEVAInterface* link, int code, bool priority, const char* end) {
    if (!link) return;
    auto* command = new CKEVACommand(KevaFormat("KEY,%03d%s", code, end), m_prefix, 1, 0);
    if (priority)
        link->AddPriorityCommand(command);
    else
        link->AddCommand(command);
}

int CK917::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int z = ZoneIndex(zone);
    const int s = SourceIndex(source);
    Trace("SetActiveSource %d, zone %d", s + 1, z + 1);
    // Codes run by output, then input: the third output and fourth input give 2 * 8 + 3 = 19, sent
    // as "KEY,019". With 32 outputs they reach 255, which is why the output-off keys start at 256
    // and end at 287, just below the all-off key.
    if (z >= 0 && s >= 0) QueueKey(CKEVAInterface::Of(*this), z * 8 + s, true, "\r");
    if (zone) zone->RegisterSourceIsOn(source ? source->ID() : -1);
    return 1;
}

int CK917::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap("kevak917", 276);
        return 0;
    }
    if (command != kCmdZoneOff) return 0;
    // The first family is sent no key here; its zone is just registered as off.
    if (SecondFamily()) QueueKey(CKEVAInterface::Of(*this), kKeyOutputOff + ZoneIndex(zone), true, "\r");
    zone->RegisterIsOn(0, 1);
    return 1;
}

int CK917::TurnOffAllZones() {
    if (SecondFamily()) QueueKey(CKEVAInterface::Of(*this), kKeyAllOff, false, "\r\n");
    RegisterAllOff(0);
    return 1;
}

CQMString CK917::GlobalCommandName(int index) { return index == 0 ? "All Outputs Off" : "ERROR"; }

int CK917::ExecuteGlobalCommand(int index) {
    if (index == 0) QueueKey(CKEVAInterface::Of(*this), kKeyAllOff, true, "\r");
    RegisterAllOff(1);
    return 1;
}

void CK917::RegisterAllOff(int flag) {
    for (int z = 0; z < NZones(); ++z) Zone(z)->RegisterIsOn(0, flag);
}

void CK917::OnComponentIdle() {
    Poll();
    CAudioZoneCtlr::OnComponentIdle();
}

void CK917::Poll() {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    // Polling waits until the normal queue is empty, so queries do not pile up on a busy bus. The
    // timer restarts only after queries are queued, so a held-back poll is tried again on the next
    // idle call.
    if (!link || m_pollTimer.Elapsed() <= kPollMs || link->NNormalCommands() > 0) return;
    for (int bank = 1; bank <= NZones() / 8; ++bank) {
        link->AddCommand(new CKEVACommand(KevaFormat("QRY,%d?\r", bank), m_prefix, 1, 0));
    }
    m_pollTimer.Restart();
}

// prefix "QRY," bank "," then eight states ('0' off, '1'-'8' the input) and the CR.
void CK917::ProcessFrame(const CQMString& frame) {
    const std::string head = KevaBytes(m_prefix) + "QRY,";
    const std::string bytes = KevaBytes(frame);
    // The 11 bytes are the bank digit, a comma, eight states and the CR. Every switcher on the
    // link sees every line, and the comma inside the prefix keeps "&K9," from matching a "&K95,"
    // line.
    if (bytes.size() != head.size() + 11 || bytes.compare(0, head.size(), head) != 0) return;
    const int bank = bytes[head.size()] - '0';
    if (bank < 1 || bank > 4) return;
    const std::string states = bytes.substr(head.size() + 2, 8);
    for (int j = 0; j < 8; ++j) {
        // In "&K9,QRY,2,01000000" the second state belongs to index 1 * 8 + 1 = 9, shown as zone
        // 10, and its '1' selects source index 0. Banks beyond this model's outputs are passed
        // over by the null check.
        const int z = (bank - 1) * 8 + j;
        CAudioZone* zone = Zone(z);
        if (!zone) continue;
        const char state = states[static_cast<std::size_t>(j)];
        if (state == '0') {
            Trace(". zone %d  Off", z + 1);
            // The active source is saved just once, on the change from on to off and before off is
            // registered. Later polls of a zone that is already off leave the saved index alone.
            if (!zone->IsOn()) continue;
            if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
            zone->RegisterIsOn(0, 1);
            continue;
        }
        Trace(". zone %d  src %d", z + 1, state - '0');
        CAudioSource* source = Source(state - '1');
        zone->RegisterSourceIsOn(source ? source->ID() : -1);
    }
}
