// The ComfortZone II bus's receive path: the input is what the line delivered. The scan cuts
// frames out of it as the interface does, and each frame that gives a row must build back to the
// same function, table, row and bytes. Then the interface takes the same input in chunks, each
// led by two bytes: the request sent before it (its low two bits: a status read, a write, the
// discovery's access read, or none) and the chunk's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drivers/carrierdrv/interfaceczii_com.h"
#include "drivers/carrierdrv/messageczii.h"
#include "fuzz/fuzzroot.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

void CheckRebuilt(const CMessageCZII& message, const std::uint8_t* frame) {
    CMessageCZII again(message.Function(), message.Block().Clone());
    int count = 0;
    const std::uint8_t* bytes = again.GetData(&count);
    const CDataBlockCZII& block = message.Block();
    if (count != block.Length() + 13 || bytes[7] != frame[7]) std::abort();
    // A short answer's data byte is not a row.
    if (block.Id() != CDataBlockCZII::kNull && std::memcmp(bytes + 8, frame + 8, static_cast<std::size_t>(count) - 10) != 0) std::abort();
}

void SendRequest(CInterfaceCZII_COM& bus, int kind) {
    bus.GotoState(CInterfaceCZII_COM::kIdle);
    if (kind == 3) return;
    CDataBlockCZII* row = kind == 0 ? static_cast<CDataBlockCZII*>(new CDataBlockCZII_Temperature())
                          : kind == 1 ? static_cast<CDataBlockCZII*>(new CDataBlockCZII_Time(2, 1, 2, 3))
                                      : static_cast<CDataBlockCZII*>(new CDataBlockCZII_Access());
    const int function = kind == 1 ? CMessageCZII::kWrite : CMessageCZII::kRead;
    const int target = kind == 0 ? CInterfaceCZII_COM::kStatusQuery : kind == 1 ? CInterfaceCZII_COM::kConfig : CInterfaceCZII_COM::kDiscoverTStats;
    CInterfaceCZII_COM::Command command(function, row, target);
    bus.SendCommand(&command);
}

void FeedInterface(const std::uint8_t* data, std::size_t size) {
    static const bool rooted = !FuzzRoot().empty();
    static CDeviceInterfaceDef def(CInterfaceCZII_COM::kInterfaceId, "Carrier CZII System", 4, 4);
    CInterfaceCZII_COM bus(&def);
    bus.SetTraceOn(rooted ? 1 : 0);
    std::size_t at = 0;
    while (at < size) {
        SendRequest(bus, data[at++] & 3);
        const std::size_t n = at < size ? data[at++] : 0;
        const std::size_t take = n < size - at ? n : size - at;
        bus.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
        bus.OnInterfaceIdle();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::vector<std::uint8_t> buffer(data, data + size);
    while (true) {
        const CZIIFrameStart start = ScanFrameStart(buffer.data(), static_cast<int>(buffer.size()));
        buffer.erase(buffer.begin(), buffer.begin() + start.drop);
        if (!start.found) break;
        const int end = FrameEndIndex(buffer.data(), static_cast<int>(buffer.size()));
        if (end < 1) break;
        if (const auto message = CMessageCZII::Parse(buffer.data(), end + 1)) CheckRebuilt(*message, buffer.data());
        buffer.erase(buffer.begin(), buffer.begin() + end + 1);
        if (buffer.size() <= 4) break;
    }
    FeedInterface(data, size);
    return 0;
}
