#pragma once
#include "varkel/io/iocontroller.h"

class CSystemComponent;

// The inputs a bus device reports (the amplifier's sense inputs and audio detection, type 17101;
// the matrix's audio detection, type 17008), found again after a restart by the id of the
// component that made it, saved after its points.
class CSenseInputs : public CInputController {
public:
    static constexpr int kAmplifierType = 17101;
    static constexpr int kMatrixType = 17008;
    static constexpr int kFamily = 17;

    explicit CSenseInputs(CSystemComponentDef* def) : CInputController(def) {}
    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Sets the input of the device id when it exists.
    void SetInput(int deviceId, int state);

    // The owner's controller of the type, or null.
    static CSenseInputs* Find(int type, const CSystemComponent& owner);
    // A new controller of the type for the owner, named after it; null when the house has no
    // place for it.
    static CSenseInputs* Create(int type, const CSystemComponent& owner);
    // The owner's controller of the type leaves the house.
    static void Remove(int type, const CSystemComponent& owner);

    int m_nOwnerID = 0;
};
