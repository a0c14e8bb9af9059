#include "drivers/avswitch/busswitch.h"

#include "drivers/avswitch/switchzones.h"

CBusSwitch::CBusSwitch(CSystemComponentDef* def, const char* zoneName)
    : CAudioZoneCtlr(def), CTraceProducer(TypeName()), m_zoneName(zoneName) {}

int CBusSwitch::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CBusSwitch::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CBusSwitch::Install() {
    avswitch::NameZones(*this, m_zoneName, false);
    CAudioZoneCtlr::Install();
}

CQMString CBusSwitch::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }
