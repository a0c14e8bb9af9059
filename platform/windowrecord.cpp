#include "platform/windowrecord.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/programwindow.h"
#include "platform/runfolder.h"
#include "platform/utf8.h"

namespace platform {
namespace {

std::filesystem::path RecordFile(const std::string& className) {
    return std::filesystem::path(RunFolder()) / ("window-" + className + ".title");
}

// A program that ended without removing its record leaves it behind.
bool ProcessAlive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

void WriteWindowRecord(const std::string& className, std::u16string_view title) {
    const std::filesystem::path file = RecordFile(className);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ::getpid() << '\n' << ToUtf8(title);
    }
    std::error_code ignored;
    std::filesystem::rename(temporary, file, ignored);
}

void RemoveWindowRecord(const std::string& className) {
    std::error_code ignored;
    std::filesystem::remove(RecordFile(className), ignored);
}

int FindWindowProcess(const std::string& className) {
    std::ifstream in(RecordFile(className), std::ios::binary);
    int pid = 0;
    if (!(in >> pid) || !ProcessAlive(pid)) return 0;
    return pid;
}

bool FindProgramWindow(const std::string& className, std::u16string_view title) {
    std::ifstream in(RecordFile(className), std::ios::binary);
    int pid = 0;
    if (!(in >> pid) || in.get() != '\n' || !ProcessAlive(pid)) return false;
    const std::string rest{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FromUtf8(rest) == title;
}

}  // namespace platform
