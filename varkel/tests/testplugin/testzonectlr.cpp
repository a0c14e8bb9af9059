#include "testzonectlr.h"

#include <cstdio>

#include "testlink.h"
#include "varkel/links/bridge.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"

namespace {
CTestLink* LinkOf(const CBridgeClient& client) {
    CBridge* bridge = client.Bridge();
    return bridge ? dynamic_cast<CTestLink*>(bridge->DeviceInterface()) : nullptr;
}
}  // namespace

CTestZoneCtlr::CTestZoneCtlr(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()) {
    for (int i = 0; i < 2; ++i) {
        AddZone(new CAudioZone(this));
        AddSource(new CAudioSource);
    }
    Settings().Declare("host", "10.0.0.1", CSettingTable::Kind::Address);
}

void CTestZoneCtlr::SetConfigDropList(int value) { CCallLog::Record("TestZoneCtlr.SetConfigDropList(%d)", value); }

int CTestZoneCtlr::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CTestZoneCtlr::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CTestZoneCtlr::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CQMString name;
        name.Format("Zone %d", i + 1);
        Zone(i)->SetName(name);
        Zone(i)->SetLogicalID(i + 1);
    }
    CAudioZoneCtlr::Install();
}

void CTestZoneCtlr::RegisterEventServer() { CEventServer::CheckCommand(ID(), 1573, 10, 1); }

int CTestZoneCtlr::SetZoneVolume(CAudioZone* zone, int volume) {
    CTestLink* link = LinkOf(*this);
    if (!link || !zone) return 0;
    char text[32];
    std::snprintf(text, sizeof text, "VOL%d,%d", zone->LogicalID(), volume);
    link->AddCommand(text);
    return 1;
}

int CTestZoneCtlr::ZoneCommand(CAudioZone* zone, int command, int, int) {
    CTestLink* link = LinkOf(*this);
    if (!link || !zone || command != kCmdZoneOn) return 0;
    link->AddFrame({0x02, 'O', 'N', static_cast<unsigned char>(zone->LogicalID()), 0x03});
    return 1;
}

void CTestZoneCtlr::ProcessReply(const std::string& line) {
    int zone = 0, volume = 0;
    if (std::sscanf(line.c_str(), "VOL%d,%d", &zone, &volume) != 2) return;
    if (CAudioZone* z = ZoneByLogicalID(zone)) z->RegisterVolume(volume);
}
