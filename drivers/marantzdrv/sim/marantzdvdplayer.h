#pragma once
#include <string>
#include <vector>

#include "drivers/marantzdrv/sim/marantzdevice.h"

namespace qmtest {

// A Marantz DVD player of either family as it keeps its state: power, tray, disc and play mode.
// Every command is echoed under its own key; power, tray and play-mode changes are reported
// ("PWR", "TRY", and "MOD" on the DV7600 family or "PMD" on the DV4001 family), and "AST:1" makes
// it report its whole state.
class MarantzDVDPlayer : public MarantzDevice {
public:
    explicit MarantzDVDPlayer(bool dv4001 = false) : dv4001(dv4001) {}

    std::vector<std::string> Handle(const std::string& command) override;

    bool dv4001;
    bool on = true;
    bool trayOpen = false;
    char disc = '1';  // "0": no disc
    char mode = '0';  // the MOD character: 0 stop, 1 play, 3 pause
};

}  // namespace qmtest
