// A menu page of the network music service, header included, read into the home page's children;
// every child is then found, listed and its kind derived, as a browse does.
#include <cstddef>
#include <cstdint>

#include "common/qmmsg.h"
#include "drivers/logitechdrv/opml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20) return 0;
    COPML root("Rhapsody Home", "/api/rhapsody/v1/opml", "", nullptr);
    root.Parse(reinterpret_cast<const char*>(data), static_cast<int>(size));
    root.SetLoaded(1);
    for (const auto& child : root.Children()) {
        if (root.Find(child->Id()) != child.get() || !root.Contains(child.get())) __builtin_trap();
        (void)child->Kind();
        (void)child->IsLoaded("a query", true);
        if (child->Text().size() > COPML::kMaxValue) __builtin_trap();
    }
    CQMMSG record(1, 4053);
    root.WriteBrowse(record);
    root.SetImage(data, static_cast<int>(size));
    CQMMSG image(1, 4053);
    root.WriteImage(image);
    return 0;
}
