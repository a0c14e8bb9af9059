#pragma once

// The bits of a zone controller's feature word: which settings its configuration pages carry.
enum KevaFeature {
    kIRRouting = 0x1,
    kInputLevel = 0x2,
    kMaxVol = 0x4,
    kMinTurnOn = 0x8,
    kMaxTurnOn = 0x10,
    kPageVol = 0x20,
    kWholeHouse = 0x40,
    kSourceName = 0x80,
    kLEDBrightness = 0x100,
    kDisplayTimeout = 0x200,
    kGroup = 0x400,
    kBalance = 0x800,
    kControllerIRRouting = 0x1000,
    kLocalInputLevel = 0x2000,
    kPageGroups = 0x4000,
    kVideoProgramming = 0x8000,
    kDoorbell = 0x10000,
    kTrigger = 0x40000,
};
