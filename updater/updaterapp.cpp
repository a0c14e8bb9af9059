/*
 * Writes the flash driver's settings to the registry, activates the driver from that same key and
 * then runs the update dialog. The dialog is made only after activation succeeds, and its end code
 * is returned.
 */
#include "updater/updaterapp.h"

#include <cstring>
#include <string>

#include "platform/registrykey.h"
#include "updater/devicemanager.h"
#include "updater/updaterdlg.h"

namespace {

constexpr char16_t kDriverKey[] = u"Drivers\\BuiltIn\\FMDWrapper";

platform::RegistryValue Text(std::u16string_view text) {
    platform::RegistryValue value{platform::RegistryType::String, {}};
    // Room for the terminator, which resize leaves as two zero bytes: "FMD" takes 8 bytes, of
    // which 6 are copied.
    value.data.resize((text.size() + 1) * 2);
    std::memcpy(value.data.data(), text.data(), text.size() * 2);
    return value;
}

platform::RegistryValue Dword(std::uint32_t number) {
    platform::RegistryValue value{platform::RegistryType::DWord, std::vector<std::uint8_t>(4)};
    std::memcpy(value.data.data(), &number, 4);
    return value;
}

}  // namespace

int UpdaterMain(platform::DisplayBackEnd backEnd) {
    // The values must be in place before ActivateDevice is given the key. If the key cannot be
    // opened they are skipped and activation is still tried.
    if (auto key = platform::RegistryKey::OpenForWriting(kDriverKey)) {
        key->SetValue(u"Dll", Text(u"cm_x300_fmd.dll"));
        key->SetValue(u"Prefix", Text(u"FMD"));
        key->SetValue(u"Order", Dword(7));
        key->SetValue(u"Flags", Dword(0));
    }
    // COM initialisation has no counterpart here and always succeeds.
    if (!ActivateDevice(kDriverKey)) return 0;
    CUpdaterDlg dialog(backEnd);
    return dialog.DoModal();
}
