#pragma once
#include "drivers/avswitch/testing/ownportswitchtest.h"
#include "drivers/xantechdrv/sim/hd44simulator.h"
#include "drivers/xantechdrv/xantechHD44.h"

// The 8-zone HD44C on its line, inputs 1 to 3 wired. The line's first queries (one power and one
// source query per zone) are answered before the test starts.
class XantechTest : public qmtest::OwnPortSwitchTest<CXantechHD44, qmtest::HD44Simulator> {
protected:
    static constexpr int kType = 10068;

    void SetUp() override {
        sim.Keypad(2, true, 3);  // before the wire's thread runs
        Start(QM_XANTECHDRV, kType, 3);
        xantech = switcher;
        ASSERT_TRUE(Took(16));
        Sim([](auto& s) { return s.commands.clear(), 0; });
    }

    CXantechHD44* xantech = nullptr;
};
