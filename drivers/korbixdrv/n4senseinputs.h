#pragma once
#include "varkel/io/iocontroller.h"

// The amplifier's sense inputs and audio detection (type 17101), found again after a restart by
// the id of the amplifier that made it, saved after its points.
class CN4SenseInputs : public CInputController {
public:
    static constexpr int kType = 17101;
    static constexpr int kFamily = 17;

    explicit CN4SenseInputs(CSystemComponentDef* def) : CInputController(def) {}
    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Sets the input of the device id when it exists.
    void SetInput(int deviceId, int state);

    int m_nOwnerID = 0;
};
