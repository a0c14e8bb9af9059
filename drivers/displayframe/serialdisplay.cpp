#include "drivers/displayframe/serialdisplay.h"

#include "varkel/house/eventserver.h"

CSerialDisplay::CSerialDisplay(CSystemComponentDef* def, const CDisplayFamily& family)
    : CDisplay(def), CDeviceInterface(family.portParam1, family.portParam2, TypeName()) {
    SetDefaultSerial(0, family.baud, 0, 0, 8, 1);
    m_nModes = family.modes;
    m_nFlag1 = family.flag1;
    m_nFlag2 = family.flag2;
    m_nFeatures = family.features;
}

int CSerialDisplay::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CDisplay::ReadData(file, version)) return 0;
    m_nLastCommanded = State();
    return 1;
}

int CSerialDisplay::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CDisplay::WriteData(file, version) ? 1 : 0;
}

int CSerialDisplay::SetDisplayActive(int on) {
    on = on ? 1 : 0;
    QueuePower(on);
    if (on != m_nLastCommanded) CEventServer::RegisterEvent(ID(), on ? kEventSwitchedOn : kEventSwitchedOff, 0);
    m_nLastCommanded = on;
    return 1;
}
