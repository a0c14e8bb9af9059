#include "tessel/launchlist.h"

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/programpath.h"
#include "platform/registrystore.h"
#include "platform/utf8.h"
#include "tessel/registrytext.h"
#include "tessel/tesselstate.h"

namespace {

constexpr std::u16string_view kInitKey = u"Init";
constexpr std::size_t kMaxPathChars = 256;  // the module path as the system hands it out

std::u16string SlotName(const char16_t* prefix, int n) { return prefix + platform::FromUtf8(std::to_string(n)); }

std::u16string Upper(std::u16string text) {
    for (char16_t& c : text) c = platform::ToUpper(c);
    return text;
}

platform::RegistryValue TextValue(const std::u16string& text) {
    platform::RegistryValue value{platform::RegistryType::String, {}};
    value.data.resize((text.size() + 1) * 2);
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}

void PutEntryNumber(std::vector<std::uint8_t>& bytes, int n) {
    if (n == 0) return;
    bytes.push_back(static_cast<std::uint8_t>(n & 0xff));
    bytes.push_back(static_cast<std::uint8_t>((n >> 8) & 0xff));
}

}  // namespace

void WriteLaunchEntry(int deviceEntry, int gwesEntry, platform::RegistryKey& init, int n) {
    init.SetValue(SlotName(u"Launch", n), TextValue(platform::ProgramPath()));
    platform::RegistryValue depend{platform::RegistryType::Binary, {}};
    PutEntryNumber(depend.data, deviceEntry);
    PutEntryNumber(depend.data, gwesEntry);
    if (!depend.data.empty()) init.SetValue(SlotName(u"Depend", n), depend);
}

void AddToLaunchList(TesselState& state) {
    if (state.launchListDone) return;
    state.launchListDone = 1;
    const std::u16string self = platform::ProgramPath().substr(0, kMaxPathChars);
    auto reader = platform::RegistryKey::OpenForReading(kInitKey);
    auto writer = platform::RegistryKey::OpenForWriting(kInitKey);
    if (!reader || !writer) return;
    int device = 0, gwes = 0;
    for (int n = 20;; n += 10) {
        std::u16string stored;
        if (!ReadRegistryText(*reader, SlotName(u"Launch", n), stored)) {
            WriteLaunchEntry(device, gwes, *writer, n);
            platform::FlushRegistry();
            return;
        }
        const std::u16string upper = Upper(stored);
        if (upper.find(u"DEVICE.EXE") != std::u16string::npos) device = n;
        if (upper.find(u"GWES.EXE") != std::u16string::npos) gwes = n;
        if (upper.find(u"TESSEL") != std::u16string::npos) {
            WriteLaunchEntry(device, gwes, *writer, n);
            if (stored != self) platform::FlushRegistry();
            return;
        }
    }
}
