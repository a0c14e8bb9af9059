#include "drivers/displayframe/serialdisplay.h"

#include "varkel/house/eventserver.h"

CSerialDisplay::CSerialDisplay(CSystemComponentDef* def, const CDisplayFamily& family)
    : CDisplay(def), CDeviceInterface(family.portParam1, family.portParam2, TypeName()) {
    SetDefaultSerial(0, family.baud, 0, 0, 8, 1);
    m_nModes = family.modes;
    m_nFlag1 = family.flag1;
    m_nFlag2 = family.flag2;
    m_nFeatures = family.features;
    m_nDelay1 = family.delay1;
    m_nDelay2 = family.delay2;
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

void CSerialDisplay::FollowReportedPower(int on, bool keepOn) {
    on = on ? 1 : 0;
    if (on ? State() != 1 : State() == 1 && !keepOn) {
        Trace(on ? ". >> changing Power State to ON" : ". >> changing Power State to OFF");
        SetState(on);
        SaveStatus();
    }
    m_nLastCommanded = on;
}
