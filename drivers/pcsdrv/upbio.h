#pragma once
#include "varkel/io/iocontroller.h"

class CPCSController;
class CPCSDevice;

// What binds an I/O component to its module: the UPB controller's component ID and the module's
// sub-device ID there.
class CUPBIO {
public:
    static constexpr int kComponentFlags = 0x300;

    int ControllerID() const { return m_nControllerID; }
    int DeviceID() const { return m_nDeviceID; }
    void Bind(int controllerId, int deviceId) {
        m_nControllerID = controllerId;
        m_nDeviceID = deviceId;
    }
    // The controller, when it is a serial or USB PIM controller.
    CPCSController* Controller() const;
    CPCSDevice* Module() const;

protected:
    int ReadBinding(CQMFile* file);
    int WriteBinding(CQMFile* file);

private:
    int m_nControllerID = 0;
    int m_nDeviceID = 0;
};

// The inputs of a UPB I/O module as input points.
class CUPBInput : public CInputController, public CUPBIO {
public:
    static constexpr int kTypeId = 17003;
    static constexpr int kFamily = 17;
    explicit CUPBInput(CSystemComponentDef* def);
    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
};

// The outputs of a UPB I/O module as output points: switching one sends a Goto for its channel.
class CUPBOutput : public COutputController, public CUPBIO {
public:
    static constexpr int kTypeId = 16003;
    static constexpr int kFamily = 16;
    explicit CUPBOutput(CSystemComponentDef* def);
    int ConnectionType() override { return 0; }
    int SetOutput(CIOPoint* point, int state) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
};
