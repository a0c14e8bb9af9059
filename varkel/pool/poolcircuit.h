#pragma once
#include "common/qmstring.h"

class CPoolController;

// One circuit of a pool controller (a pump, a light, a valve, a feature). The drivers set the
// members from what the device reports; a change of the on state is the controller's news.
class CPoolCircuit {
public:
    // An egg timer of 720 minutes means the circuit runs without one.
    static constexpr int kNoEggTimer = 720;

    CPoolCircuit(CPoolController& controller, int circuitId) : id(circuitId), m_controller(controller) {}

    int IsOn() const { return m_bOn; }
    // Sets the on state; a change raises the controller's status-changed flag.
    void IsOn(int on);
    void RegisterEventServer();

    int id;
    int nameIndex = 0;  // into the controller's circuit name table
    int type = 0;       // the device's circuit function code
    int deviceId = 0;   // the circuit's number in the device protocol
    int flags = 0;      // two device flag bits
    int group = 0;
    int delay = 0;      // a delay is running on it
    int level = 100;    // dimmer percent
    int colorPosition = 0;
    int colorSet = 0;
    int swimDelay = 0;
    int eggTimerMinutes = kNoEggTimer;
    int eggTimerProgram = 0;

private:
    CPoolController& m_controller;
    int m_bOn = 0;
};
