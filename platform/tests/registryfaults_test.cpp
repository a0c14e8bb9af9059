// The registry file under every fault of the disk layer: the old file stays whole until the new
// one is, a failed write is reported, and the next write goes through.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/registryfile.h"
#include "platform/registrystore.h"
#include "tests/support/diskfaultrun.h"
#include "tests/support/temproot.h"

namespace {

using platform::RegistryType;
using platform::RegistryValue;

constexpr char kOld[] = "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\nComm\tBaud\tREG_DWORD\t9600\n";

RegistryValue DWord(std::uint32_t number) {
    RegistryValue value{RegistryType::DWord, std::vector<std::uint8_t>(4)};
    std::memcpy(value.data.data(), &number, 4);
    return value;
}

TEST(RegistryFaults, TheOldFileSurvivesEveryFailingStep) {
    qmtest::TempRoot root;
    qmtest::DiskFaultRun run(
        [&] {
            for (const auto& entry : std::filesystem::directory_iterator(root.Path())) std::filesystem::remove_all(entry);
            root.WriteFile("registry.txt", kOld);
        },
        [] {
            return platform::UpdateRegistry([](platform::RegistryFile& file) { return file.Set(u"Comm", u"Baud", DWord(19200)); });
        },
        [&] {
            const platform::RegistryFile file = platform::LoadRegistry();
            const RegistryValue* baud = file.Find(u"Comm", u"Baud");
            if (!baud || !file.Find(u"Init", u"Launch20")) return qmtest::Stored::Broken;
            if (baud->data == DWord(9600).data) return qmtest::Stored::Old;
            return baud->data == DWord(19200).data ? qmtest::Stored::New : qmtest::Stored::Broken;
        });
    run.Run();
}

}  // namespace
