#include "varkel/house/housemodes.h"

#include <mutex>

namespace {

struct HouseModeState {
    std::mutex lock;
    std::vector<CHouseMode> modes;
    int current = 0;
    CHouseModes::Listener* listener = nullptr;
};

HouseModeState& State() {
    static HouseModeState state;
    return state;
}

}  // namespace

void CHouseModes::Set(std::vector<CHouseMode> modes, int current) {
    std::lock_guard<std::mutex> lock(State().lock);
    State().current = current >= 0 && current < static_cast<int>(modes.size()) ? current : 0;
    State().modes = std::move(modes);
}

std::vector<CHouseMode> CHouseModes::Modes() {
    std::lock_guard<std::mutex> lock(State().lock);
    return State().modes;
}

int CHouseModes::Current() {
    std::lock_guard<std::mutex> lock(State().lock);
    return State().current;
}

bool CHouseModes::Select(int mode) {
    Listener* listener = nullptr;
    {
        std::lock_guard<std::mutex> lock(State().lock);
        if (mode < 0 || mode >= static_cast<int>(State().modes.size())) return false;
        State().current = mode;
        listener = State().listener;
    }
    if (listener) listener->ModeSelected(mode);
    return true;
}

void CHouseModes::SetListener(Listener* listener) {
    std::lock_guard<std::mutex> lock(State().lock);
    State().listener = listener;
}

void CHouseModes::RemoveListener(Listener* listener) {
    std::lock_guard<std::mutex> lock(State().lock);
    if (State().listener == listener) State().listener = nullptr;
}
