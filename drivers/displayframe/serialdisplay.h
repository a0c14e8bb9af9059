#pragma once
#include "varkel/displays/display.h"
#include "varkel/links/deviceinterface.h"

// What a display type gives its two bases: the port's two numbers, the line's speed, and the
// display settings whose meaning is the core's (the mode count, two small settings, the further
// setting, two delays).
struct CDisplayFamily {
    int portParam1;
    int portParam2;
    int baud;
    int modes;
    int flag1;
    int flag2;
    int features;
    int delay1;
    int delay2;
};

// A display on a serial line that carries it alone: the component is the display and its own
// port. Display operations never write to the line; they queue the device's commands, which the
// comm thread sends (the port operations of the queue discipline).
class CSerialDisplay : public CDisplay, public CDeviceInterface {
public:
    // Rule events: the display was asked on, or off.
    static constexpr int kEventSwitchedOn = 2951;
    static constexpr int kEventSwitchedOff = 2952;

    CSerialDisplay(CSystemComponentDef* def, const CDisplayFamily& family);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Queues the power command(s), then raises the event when the display was last asked the other way.
    int SetDisplayActive(int on) override;
    int ProcessStatusQuery() override { return 1; }

    int LastCommandedState() const { return m_nLastCommanded; }

protected:
    virtual void QueuePower(int on) = 0;
    // The display reported its power: the stored state follows (saved when it changed), unless
    // keepOn holds it on, and so does the last commanded state, so that asking for the state it
    // has raises no event.
    void FollowReportedPower(int on, bool keepOn = false);

private:
    int m_nLastCommanded = 0;
};
