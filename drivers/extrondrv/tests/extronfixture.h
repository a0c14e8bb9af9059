/*
 * Start prepares the switch and its simulator; extron is then copied from the base's switcher and
 * stays null until SetUp has run.
 */
#pragma once
#include "drivers/avswitch/testing/ownportswitchtest.h"
#include "drivers/extrondrv/extron.h"
#include "drivers/extrondrv/sim/crosspointsimulator.h"

// The CrossPoint on its line, inputs 1 to 3 wired.
class ExtronTest : public qmtest::OwnPortSwitchTest<CExtron, qmtest::CrossPointSimulator> {
protected:
    void SetUp() override {
        Start(QM_EXTRONDRV, CExtron::kType, 3);
        extron = switcher;
    }

    CExtron* extron = nullptr;
};
