#pragma once
#include "varkel/io/iocontroller.h"

// The receiver's three trigger outputs as an output controller. The receiver creates it and
// names itself in it by id; setting a point sends the trigger command through that receiver.
class CIntegraOutput : public COutputController {
public:
    explicit CIntegraOutput(CSystemComponentDef* def);

    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetOutput(CIOPoint* point, int state) override;
    // "Trigger A", "Trigger B" and "Trigger C", points 0-2.
    void AddTriggerPoints();

    int m_nReceiverID = 0;
};
