#pragma once
#include "varkel/io/iocontroller.h"

// The output module's link to its panel: the controller's id, and a second number kept as read.
class CELKIO {
public:
    int ControllerID() const { return m_nControllerID; }
    void SetControllerID(int id) { m_nControllerID = id; }

protected:
    int m_nControllerID = 0;
    int m_nSecond = 0;
};

// The ELK M1's 208 outputs as output points (device ids 1-208); the panel component creates the
// module at its first connect and sends its commands.
class CELKOutput : public COutputController, public CELKIO {
public:
    static constexpr int kType = 16004;
    static constexpr int kOutputs = 208;

    explicit CELKOutput(CSystemComponentDef* def) : COutputController(def) {}

    // A new module gets its points.
    void Install() override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetOutput(CIOPoint* point, int state) override;
    // Queues "cn" or "cf" for outputs 1-208 on the panel, no reply awaited.
    int SetOutputState(int number, int state);
};
