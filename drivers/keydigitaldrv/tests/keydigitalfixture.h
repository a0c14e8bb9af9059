/*
 * Starts the eight-output switch driver against its simulator before each test and gives the tests
 * the driver under a shorter name.
 */
#pragma once
#include "drivers/avswitch/testing/ownportswitchtest.h"
#include "drivers/keydigitaldrv/keydigital.h"
#include "drivers/keydigitaldrv/sim/mswsimulator.h"

// The MSW8x8 on its line, inputs 1 to 3 wired.
class KeyDigitalTest : public qmtest::OwnPortSwitchTest<CKeyDigital, qmtest::MSWSimulator> {
protected:
    void SetUp() override {
        Start(QM_KEYDIGITALDRV, CKeyDigital::kTypes[0], 3);
        msw = switcher;
    }

    CKeyDigital* msw = nullptr;
};
