#include "platform/modemlines.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::shared_ptr<SimulatedModemLines>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<SimulatedModemLines>, std::less<>> table;
    return table;
}

}  // namespace

void RegisterModemLines(std::string_view devicePath, std::shared_ptr<SimulatedModemLines> lines) {
    std::lock_guard<std::mutex> lock(TableLock());
    Table()[std::string(devicePath)] = std::move(lines);
}

void UnregisterModemLines(std::string_view devicePath) {
    std::lock_guard<std::mutex> lock(TableLock());
    if (auto found = Table().find(devicePath); found != Table().end()) Table().erase(found);
}

std::shared_ptr<SimulatedModemLines> RegisteredModemLines(std::string_view devicePath) {
    std::lock_guard<std::mutex> lock(TableLock());
    auto found = Table().find(devicePath);
    return found == Table().end() ? nullptr : found->second;
}

}  // namespace platform
