#include "platform/modemlines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/rootfolder.h"

namespace platform {
namespace {

constexpr int kLineCount = 2;

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::shared_ptr<SimulatedModemLines>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<SimulatedModemLines>, std::less<>> table;
    return table;
}

// The lines file of the pseudo-terminal (Unix 98 slaves, majors 136 to 143), named by its number
// as the device itself gives it, so no text names a file; empty for any other device.
std::filesystem::path LinesFile(const struct stat& device) {
    if (!S_ISCHR(device.st_mode) || major(device.st_rdev) < 136 || major(device.st_rdev) > 143) return {};
    const unsigned number = (major(device.st_rdev) - 136) * 256 + minor(device.st_rdev);
    return RootFolder() / "modemlines" / ("pts-" + std::to_string(number));
}

}  // namespace

SimulatedModemLines::~SimulatedModemLines() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_ownedPath.empty()) ::unlink(m_ownedPath.c_str());
}

bool SimulatedModemLines::Line(int line) const {
    if (m_fd < 0) return m_lines[line];
    char state = '0';
    return ::pread(m_fd, &state, 1, line) == 1 && state == '1';
}

bool SimulatedModemLines::SetLine(int line, bool high) {
    m_lines[line] = high;
    const char state = high ? '1' : '0';
    return m_fd < 0 || ::pwrite(m_fd, &state, 1, line) == 1;
}

bool SimulatedModemLines::Share(const std::string& devicePath) {
    struct stat device {};
    if (m_fd >= 0 || ::stat(devicePath.c_str(), &device) != 0) return false;
    const std::filesystem::path file = LinesFile(device);
    if (file.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // A file left by a simulator that died on the same pseudo-terminal number is taken over; a
    // link planted in its place is not followed.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char states[kLineCount] = {m_lines[kCts] ? '1' : '0', m_lines[kRts] ? '1' : '0'};
    if (::pwrite(fd, states, kLineCount, 0) != kLineCount) {
        ::close(fd);
        ::unlink(file.c_str());
        return false;
    }
    m_fd = fd;
    m_ownedPath = file.string();
    return true;
}

std::shared_ptr<SimulatedModemLines> SimulatedModemLines::Shared(int fd) {
    struct stat device {};
    if (::fstat(fd, &device) != 0) return nullptr;
    const std::filesystem::path file = LinesFile(device);
    if (file.empty()) return nullptr;
    const int linesFd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (linesFd < 0) return nullptr;
    // Only a plain file of this user with both lines in it stands in for them.
    struct stat lines {};
    if (::fstat(linesFd, &lines) != 0 || !S_ISREG(lines.st_mode) || lines.st_uid != ::geteuid() || lines.st_size < kLineCount) {
        ::close(linesFd);
        return nullptr;
    }
    auto shared = std::make_shared<SimulatedModemLines>();
    shared->m_fd = linesFd;
    return shared;
}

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
