#pragma once
#include "drivers/korbixdrv/ukoqmpage.h"

// The keypad's lights page (page 11): one of the keypad's lighting keypads as scene buttons placed
// as that keypad's own buttons are; with more than one, the page indicator shows which, and keys
// 0 and 1 step through them with wrap.
class CUKOLightsPage : public CUKOQMPage {
public:
    explicit CUKOLightsPage(CUKOQM& keypad);

    // The lighting keypad at that place of the keypad's list; nothing for a place outside it.
    void BuildButtons(int position);
    int OnKey(int key) override;
};
