#pragma once
#include <memory>
#include <string>

#include "platform/namedevent.h"

namespace qmtest {

// The key driver's side of the panel's front keys and LEDs: the same named events, opened by
// name. Keys and LEDs count from 1.
class KeyDriver {
public:
    void Press(int key) { Event("QM", key, "Pressed")->Set(); }
    void Release(int key) { Event("QM", key, "Pressed")->Reset(); }
    bool LedOn(int led) { return Event("QMLED", led, "On")->IsSet(); }

private:
    std::unique_ptr<platform::NamedEvent> Event(const char* prefix, int n, const char* suffix) {
        return platform::NamedEvent::Open(std::string(prefix) + std::to_string(n) + suffix);
    }
};

}  // namespace qmtest
