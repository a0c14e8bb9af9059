#include "updater/devicemanager.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/debugoutput.h"
#include "platform/flashmedia.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "tessel/registrytext.h"

bool ActivateDevice(std::u16string_view registryKey) {
    const auto key = platform::RegistryKey::OpenForReading(registryKey);
    std::u16string dll;
    std::u16string prefix;
    if (!key || !ReadRegistryText(*key, u"Dll", dll) || !ReadRegistryText(*key, u"Prefix", prefix)) return false;
    if (dll != u"cm_x300_fmd.dll") {
        platform::DebugOutput(u"Device manager: unknown driver " + dll);
        return false;
    }
    std::u16string image = u"\\NAND.IMG";
    ReadRegistryText(*key, u"ImageFile", image);
    const std::filesystem::path file = platform::MapPath(image);
    if (!std::filesystem::is_regular_file(file)) {
        platform::DebugOutput(u"Device manager: no NAND image " + image);
        return false;
    }
    platform::RegisterDeviceFile(platform::ToUtf8(prefix) + "1:", std::make_shared<platform::SimulatedFlashMedia>(file));
    return true;
}
