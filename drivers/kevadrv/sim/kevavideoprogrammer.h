// Simulated device: the video routing of an R47 zone controller as its own programming lines
// ("&KEVA," prefix) reach it. Delays: none. Echo: none. Garbage: anything but the source video,
// source component and video output rows gets "ERROR".
#pragma once
#include <string>

#include "drivers/kevadrv/sim/kevabusdevice.h"
#include "drivers/kevadrv/sim/kevazonecontrollersim.h"

namespace qmtest {

// Takes "SRCVID,nn,v", "SRCCPN,nn,v" and "VOT,n,row" into the zone controller's video state.
class KevaVideoProgrammer : public KevaBusDevice {
public:
    explicit KevaVideoProgrammer(KevaZoneControllerSim& controller) : m_controller(controller) {}

    const std::string& Prefix() const override { return m_prefix; }
    std::string Answer(const std::string& command) override;

private:
    KevaZoneControllerSim& m_controller;
    std::string m_prefix = "&KEVA,";
};

}  // namespace qmtest
