#include "drivers/x10drv/insteonplcimage.h"

#include <algorithm>

#include "drivers/x10drv/insteonproc.h"

namespace {

constexpr std::uint8_t kControl = 0x04;
constexpr int kHomeWrite = 64;
constexpr int kLowWrite = 16;

}  // namespace

bool CInsteonPLCImage::IsFree(int at) const {
    const std::uint8_t* record = Record(at);
    return std::all_of(record, record + kRecordSize, [](std::uint8_t b) { return b == 0; });
}

void CInsteonPLCImage::Insert(int address, int group, int level) {
    int at = HomeRecord(address);
    if (!IsFree(at)) {
        int end = at;
        for (int hops = 0; Record(end)[0] != 0 && hops < kSize / kRecordSize; ++hops) {
            const int next = (Record(end)[0] * 256 + Record(end)[1]) & 0xFFF8;
            if (next < kBase) break;
            end = next;
        }
        at = 0;
        for (int free = kHomeBase - kRecordSize; free >= kBase; free -= kRecordSize)
            if (IsFree(free)) {
                at = free;
                break;
            }
        if (!at) return;
        std::uint8_t* last = At(end);
        last[0] = static_cast<std::uint8_t>(at >> 8);
        last[1] = static_cast<std::uint8_t>((at & 0xF8) | (last[1] & 0x07));
    }
    std::uint8_t* record = At(at);
    record[0] = 0;
    record[1] = static_cast<std::uint8_t>(kControl | (address & 1));
    record[2] = static_cast<std::uint8_t>((address >> 8) & 0xFF);
    record[3] = static_cast<std::uint8_t>((address >> 16) & 0xFF);
    record[4] = static_cast<std::uint8_t>(group);
    record[5] = static_cast<std::uint8_t>(level);
    record[6] = 0;
    record[7] = 0;
}

void CInsteonPLCImage::QueueWrites(CInsteonProc& proc) const {
    for (int n = 0; n < (kBase + kSize - kHomeBase) / kHomeWrite; ++n) {
        const int at = kHomeBase + n * kHomeWrite;
        proc.QueueWriteMemory(at, Record(at), kHomeWrite).statusCode = n * 6400 / 1024;
    }
    int lowest = kHomeBase;
    for (int at = kBase; at < kHomeBase; at += kRecordSize)
        if (!IsFree(at)) {
            lowest = at;
            break;
        }
    for (int at = lowest; at < kHomeBase; at += kLowWrite)
        proc.QueueWriteMemory(at, Record(at), std::min(kLowWrite, kHomeBase - at));
}
