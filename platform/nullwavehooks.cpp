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
    int outCloseFailures = 0;
    int writeRefusals = 0;
    bool keepsBuffers = false;
    bool noCloseNotice = false;
    std::vector<std::optional<std::u16string>> names;
    std::deque<std::vector<std::uint8_t>> input;
    NullWaveOutLog log;
};

bool TakeOne(int& count) {
    if (count <= 0) return false;
    --count;
    return true;
}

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

void SetNullWaveOutCloseFailures(int count) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().outCloseFailures = count;
}

void SetNullWaveWriteRefusals(int count) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().writeRefusals = count;
}

void SetNullWaveKeepsBuffers(bool keeps) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().keepsBuffers = keeps;
}

void SetNullWaveNoCloseNotice(bool none) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().noCloseNotice = none;
}

void SetNullWaveDeviceNames(std::vector<std::optional<std::u16string>> names) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().names = std::move(names);
}

NullWaveOutLog NullWaveOutRecord() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return State().log;
}

std::vector<std::uint8_t> NullWaveOutPlayedBytes() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::uint8_t> bytes;
    for (const auto& buffer : State().log.played) bytes.insert(bytes.end(), buffer.begin(), buffer.end());
    return bytes;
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
    return TakeOne(State().inCloseFailures);
}

bool TakeNullWaveOutCloseFailure() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return TakeOne(State().outCloseFailures);
}

bool TakeNullWaveWriteRefusal() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return TakeOne(State().writeRefusals);
}

bool NullWaveKeepsBuffers() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return State().keepsBuffers;
}

bool NullWaveNoCloseNotice() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return State().noCloseNotice;
}

std::optional<std::u16string> NullWaveDeviceName(std::uint32_t device) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (device < State().names.size()) return State().names[device];
    return u"Null Wave Out";
}

void RecordNullWaveOpen(const WAVEFORMATEX& format) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().log.opens.push_back(format);
}

void RecordNullWavePlayed(const char* data, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().log.played.emplace_back(reinterpret_cast<const std::uint8_t*>(data),
                                    reinterpret_cast<const std::uint8_t*>(data) + bytes);
}

void RecordNullWaveVolume(std::uint32_t level) {
    std::lock_guard<std::mutex> lock(g_mutex);
    State().log.volumes.push_back(level);
}

void RecordNullWaveCall(NullWaveCall call) {
    std::lock_guard<std::mutex> lock(g_mutex);
    NullWaveOutLog& log = State().log;
    switch (call) {
        case NullWaveCall::Pause: ++log.pauses; break;
        case NullWaveCall::Restart: ++log.restarts; break;
        case NullWaveCall::Reset: ++log.resets; break;
        case NullWaveCall::Close: ++log.closes; break;
    }
}

std::vector<std::uint8_t> TakeNullWaveInput() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (State().input.empty()) return {};
    std::vector<std::uint8_t> fill = std::move(State().input.front());
    State().input.pop_front();
    return fill;
}

}  // namespace platform
