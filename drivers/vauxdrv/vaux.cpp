/*
 * Joins the controller logic of CVauxBase to a serial port. It saves the port's settings ahead of
 * the controller's data, names and numbers the zones on installation, and queues the first queries
 * on the first idle pass.
 */
#include "drivers/vauxdrv/vaux.h"

#include "varkel/audio/audioserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

CVaux::CVaux(CSystemComponentDef* def) : CVauxBase(def), CDeviceInterface(128, 10000, def->TypeName()) {
    SetDefaultSerial(0, 38400, 0, 0, 8, 1);
}

CVaux::~CVaux() { ClearQueue(); }

int CVaux::ReadData(CQMFile* file, int version) {
    // The port's part comes first, in the same order as WriteData, and a failure there skips the
    // controller's part.
    return ReadClientData(file, version) && CVauxBase::ReadData(file, version) ? 1 : 0;
}

int CVaux::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CVauxBase::WriteData(file, version) ? 1 : 0;
}

void CVaux::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CQMString name(CQMSTRING_CHAR);
        name.Format("Zone %d", i + 1);
        Zone(i)->SetName(name);
    }
    NumberZones(1);
    CAudioZoneCtlr::Install();
}

// The first pass asks who the unit is and how the zones on a panel's tabs stand.
void CVaux::OnComponentIdle() {
    if (m_bFirstIdle) {
        // The identity is asked for first because the firmware decides how volumes are scaled.
        QueueText("CR,100,0");
        CTabLayoutManager* tabs = CAudioServer::Instance()->TabLayoutManager();
        for (int i = 0; i < NZones(); ++i)
            if (tabs->HasAnyTabID(Zone(i)->ID())) QueryZoneStatus(Zone(i));
        m_bFirstIdle = 0;
    }
    // Runs on the first pass too, since the base class carries out a pending resize here.
    CVauxBase::OnComponentIdle();
}
