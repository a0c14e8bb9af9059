#pragma once
#include "varkel/house/systemcomponent.h"

class CIRCode;

// A component that sends the house's IR codes (category 15): the core hands it each code to send
// and each pause between codes. False when it could not take them.
class CIRSender : public CSystemComponent {
public:
    using CSystemComponent::CSystemComponent;

    virtual bool SendCode(CIRCode* code, int repeat) = 0;
    // Whether the sender can take codes now.
    virtual bool IsReady() { return false; }
    virtual bool SendDelay(int ms) = 0;
};
