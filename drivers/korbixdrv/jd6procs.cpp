#include "drivers/korbixdrv/jd6procs.h"

#include <optional>
#include <vector>

#include "drivers/korbixdrv/bq2interface.h"
#include "drivers/korbixdrv/firmwareimage.h"

namespace {

constexpr std::uint32_t kEraseMs = 100000, kSizeMs = 50000;
constexpr int kPage = CJD6FirmwareProc::kPageBytes;

}  // namespace

bool CJD6RebootProc::EnterBootLoader(CBQ2Interface* bq2) {
    CKorbixMsg message(CBQ2Interface::kBootLoader);
    return bq2->SendMessage(message, 0) && bq2->WaitForByte(KorbixFrame::kStart, kEntryMs) && bq2->WaitForByte(KorbixFrame::kStart, kEntryMs);
}

bool CJD6RebootProc::Command(CBQ2Interface* bq2, std::uint8_t letter) {
    return bq2->SendRawByte(letter) && bq2->WaitForByte(letter, kAnswerMs) && bq2->WaitForByte('a', kAnswerMs);
}

int CJD6RebootProc::Execute(CBQ2Interface* bq2) { return EnterBootLoader(bq2) && Command(bq2, 'R') ? 1 : 0; }

int CJD6FirmwareProc::Execute(CBQ2Interface* bq2) {
    // The image is read and checked before the boot loader is asked anything, so that a bad
    // file leaves the converter running the firmware it has.
    const std::optional<std::vector<std::uint8_t>> image = FirmwareImage::Read(*bq2, "JD6", bq2->FileVersion(), kPage, kMaxPages * kPage);
    if (!image || !EnterBootLoader(bq2)) return 0;
    if (!bq2->SendRawByte('E') || !bq2->WaitForByte('E', kEraseMs) || !bq2->WaitForByte('a', kEraseMs)) return 0;
    const auto pages = static_cast<std::uint32_t>(image->size() / kPage);
    const std::uint8_t size[4] = {0, static_cast<std::uint8_t>(pages), static_cast<std::uint8_t>(pages >> 8), static_cast<std::uint8_t>(pages >> 16)};
    if (!bq2->SendRawByte('P') || !bq2->SendRaw(size, 4) || !bq2->WaitForByte('P', kSizeMs)) return 0;
    for (std::uint32_t page = 0; page < pages; ++page)
        if (!bq2->WaitForByte('c', kAnswerMs) || !bq2->SendRaw(image->data() + page * kPage, kPage)) return 0;
    if (!bq2->WaitForByte('a', kAnswerMs)) return 0;
    if (!bq2->SendRawByte('V') || !bq2->SendRaw(size, 4) || !bq2->WaitForByte('V', kAnswerMs) || !bq2->WaitForByte('a', kAnswerMs)) return 0;
    return Command(bq2, 'R') ? 1 : 0;
}
