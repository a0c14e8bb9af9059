#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/namedmutex.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/servedfile.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/wirerecord.h"

// The panel program around the monitor in the tests: the controller's answers about it, and the
// stub programs that play it (see stubbrevant/main.cpp).
namespace tesseltest {

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) { return qmtest::ReadFileBytes(path); }

// The stub of version 5.5.115.1 or 5.5.115.2.
inline std::string StubPath(int version) { return version == 1 ? QM_STUB_BREVANT1 : QM_STUB_BREVANT2; }

// The panel program file in place beside the monitor ("\BREVANT.EXE"), as this stub.
inline void InstallBrevant(const qmtest::TempRoot& root, int version) {
    std::filesystem::copy_file(StubPath(version), root.Path() / "brevant", std::filesystem::copy_options::overwrite_existing);
}

// 8128 is answered with the version text.
inline void ServeVersion(qmtest::FakeController& controller, const std::string& version) {
    controller.OnRequest(8128, [version](const qmtest::WireRecord& request) {
        qmtest::WireRecord reply{request.senderId, 8129, {}};
        qmtest::AppendInt32(reply.data, static_cast<std::int32_t>(version.size()));
        reply.data.insert(reply.data.end(), version.begin(), version.end());
        while (reply.data.size() % 4) reply.data.push_back(0);
        return std::vector<qmtest::WireRecord>{reply};
    });
}

// 8130 is answered with the file in chunks.
inline void ServeFile(qmtest::FakeController& controller, std::vector<std::uint8_t> bytes) {
    qmtest::ServeChunkedFile(controller, 8130, std::move(bytes));
}

// The command lines the stub was started with, one per start.
inline std::vector<std::string> BrevantStarts(const qmtest::TempRoot& root) {
    std::ifstream in(root.Path() / "brevant-starts.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline bool WaitForStarts(const qmtest::TempRoot& root, std::size_t count) {
    return qmtest::WaitUntil([&] { return BrevantStarts(root).size() >= count; });
}

// Ends every stub that runs and waits until the panel program's mutex is free.
inline void StopBrevant(const qmtest::TempRoot& root) {
    root.WriteFile("brevant-stop", "");
    qmtest::WaitUntil([] { return platform::NamedMutex("BrevantMutex").Lock(0); });
    std::filesystem::remove(root.Path() / "brevant-stop");
}

}  // namespace tesseltest
