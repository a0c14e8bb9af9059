#include "drivers/korbixdrv/n4senseinputs.h"

#include "common/qmfile.h"
#include "varkel/io/iopoint.h"

int CN4SenseInputs::ReadData(CQMFile* file, int version) {
    std::int32_t owner = 0;
    if (!CIOController::ReadData(file, version) || !file->ReadInt(owner)) return 0;
    m_nOwnerID = owner;
    return 1;
}

int CN4SenseInputs::WriteData(CQMFile* file, int version) {
    return CIOController::WriteData(file, version) && file->WriteInt(m_nOwnerID) ? 1 : 0;
}

void CN4SenseInputs::SetInput(int deviceId, int state) {
    if (CIOPoint* point = IOByDeviceID(deviceId)) point->SetState(state);
}
