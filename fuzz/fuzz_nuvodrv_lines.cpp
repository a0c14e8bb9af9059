// The Nuvo controller's reply lines as the line brings them, in chunks of any size, with keypad
// hooks on three zones so that menu lines reach them too.
#include <cstddef>
#include <cstdint>

#include "drivers/nuvodrv/nuvo.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr int kTypes[] = {CNuvo::kEssentia, CNuvo::kConcerto, CNuvo::kGC16};
    static CServerClient panel(1);
    // The first byte picks the model and the chunk size, so that lines split anywhere.
    const int pick = size ? data[0] : 0;
    CSystemComponentDef def(kTypes[(pick / 32) % 3], "Nuvo", "", 0, 0);
    CNuvo nuvo(&def);
    nuvo.SetTraceOn(0);
    for (int i = 0; i < 3; ++i) nuvo.Zone(i)->KeypadClients().push_back(&panel);
    nuvo.NotifyClientsChanged();
    for (int i = 0; i < nuvo.MaxSources(); ++i) nuvo.Source(i)->SetInputConfigured(1);
    const int chunk = pick % 32 + 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        nuvo.ProcessIncomingData(data + at, n);
    }
    return 0;
}
