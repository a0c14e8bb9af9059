// A keypad list's pages (4635), a live layout panel's pushed control sets (4448, 4725) and a paged
// container's page list (16003) and button pages (16021), as the controller sends them to their
// sinks. The first byte picks the record, the rest is its data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brevant/frame/sidecontrols/keypadlist.h"
#include "brevant/frame/sidecontrols/keypadpage.h"
#include "brevant/frame/sidecontrols/buttonpage.h"
#include "brevant/frame/sidecontrols/livelayoutpanel.h"
#include "brevant/frame/sidecontrols/pagedcontainer.h"
#include "brevant/frame/sidecontrols/pagedrecords.h"
#include "fuzz/fuzzrecord.h"

namespace {

constexpr std::int16_t kRecords[] = {CKeypadList::kMsgPage, CLiveLayoutPanel::kMsgControls,
                                     CLiveLayoutPanel::kMsgDeviceControls, CPagedContainer::kMsgPageList + 1,
                                     CPagedContainer::kMsgPage};
constexpr int kWatchedKey = 5;
constexpr std::int16_t kSender = 1;  // FuzzRecord's

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    const std::int16_t message = kRecords[data[0] % (sizeof kRecords / sizeof kRecords[0])];
    FuzzRecord record(message, data + 1, size - 1);

    CKeypadPage page;
    if (ReadKeypadPage(record.Get(), &page))
        for (const CQMString& text : page.texts)
            if (text.GetLength() > static_cast<int>(size)) __builtin_trap();  // never more than the record held
    record.Get()->ResetRead();

    CKeypadList list(nullptr, {0, 0, 200, 120}, 1, 0, 4);
    list.SetID(kSender);
    list.OnMessage(record.Get());
    if (list.GetCount() > CKeypadList::kMaxCount) __builtin_trap();

    CLiveLayoutPanel keyed(nullptr, {0, 0, 320, 240}, -1, CLiveLayoutPanel::kTypeKeyed, 0, kWatchedKey, 3);
    keyed.OnMessage(record.Get());
    CLiveLayoutPanel device(nullptr, {0, 0, 320, 240}, -1, CLiveLayoutPanel::kTypeDevice, kWatchedKey, 0, 3);
    device.OnMessage(record.Get());
    record.Get()->ResetRead();

    std::vector<CPagedTab> tabs;
    ReadPagedTabs(record.Get(), &tabs);
    if (tabs.size() > size / 8) __builtin_trap();  // an entry takes at least two ints
    record.Get()->ResetRead();
    std::vector<CPageButton> buttons;
    if (ReadPageButtons(record.Get(), &buttons)) {
        if (buttons.size() > size / 12) __builtin_trap();
        CButtonPage page(nullptr, {0, 0, 640, 360}, 1, data[0], buttons);
        if (page.GetWidth() <= 0 || page.GetHeight() <= 0) __builtin_trap();
    }
    return 0;
}
