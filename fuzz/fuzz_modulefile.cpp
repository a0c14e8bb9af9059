// A program update as it arrives in the install folder: checked as a library and as a program
// before the monitor installs it, and its version read.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzroot.h"
#include "platform/modulefile.h"
#include "platform/modulename.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr const char16_t* kUpdate = u"\\QUILLMONT\\DRIVERS\\_FUZZDRV.DLL";
    FuzzRoot();
    WriteRootFile(platform::MapModulePath(kUpdate).lexically_relative(FuzzRoot()).string(), data, size);
    platform::CheckModuleFile(kUpdate, platform::ModuleKind::Library);
    platform::CheckModuleFile(kUpdate, platform::ModuleKind::Program);
    platform::ModuleVersion version;
    platform::ReadModuleVersion(kUpdate, version);
    return 0;
}
