#include "platform/nullwavehooks.h"

#include <deque>
#include <mutex>

namespace platform {
namespace {

struct Hooks {
    int devices = 1;
    bool openFails = false;
    bool prepareNoMemory = false;
    int inCloseFailures = 0;
    std::deque<std::vector<std::uint8_t>> input;
};

std::mutex g_mutex;

Hooks& State() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

void SetNullWaveDevices(int count) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().devices = count < 0 ? 0 : count;
}

void SetNullWaveOpenFails(bool fails) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().openFails = fails;
}

void SetNullWavePrepareNoMemory(bool noMemory) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().prepareNoMemory = noMemory;
}

void SetNullWaveInCloseFailures(int count) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().inCloseFailures = count;
}

void ScriptNullWaveInput(std::vector<std::uint8_t> fill) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().input.push_back(std::move(fill));
}

void ResetNullWaveHooks() {
    std::lock_guard<std::mutex> lock(g_mutex);
    State() = Hooks{};
}

int NullWaveDevices() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return State().devices;
}

bool NullWaveOpenFails() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return State().openFails;
}

bool NullWavePrepareNoMemory() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return State().prepareNoMemory;
}

bool TakeNullWaveInCloseFailure() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (State().inCloseFailures <= 0) return false;
    --State().inCloseFailures;
    return true;
}

std::vector<std::uint8_t> TakeNullWaveInput() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (State().input.empty()) return {};
    std::vector<std::uint8_t> fill = std::move(State().input.front());
    State().input.pop_front();
    return fill;
}

}  // namespace platform
