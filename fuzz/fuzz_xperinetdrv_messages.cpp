// The Xperinet device's bytes as the link takes them: cut into messages in chunks of any size
// (the first byte gives the chunk size), each read for its unit, code, payload and digits and
// handed to an audio player and a movie player as the link hands it; and the same bytes read line by line as the
// share reads the device's XML lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/xperinetdrv/xperinetaudio.h"
#include "drivers/xperinetdrv/xperinetdvd.h"
#include "drivers/xperinetdrv/xperinetentry.h"
#include "drivers/xperinetdrv/xperinetmessage.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CXperinetAudio::kType, CQMString("Xperinet"), CQMString("Device ID"), 0, 0);
    static CXperinetAudio player(&def);
    static CSystemComponentDef movieDef(CXperinetDVD::kType, CQMString("Xperinet"), CQMString("Device ID"), 0, 0);
    static CXperinetDVD movies(&movieDef);
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 64 + 1;
    CXperinetFrames frames;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(size - at < chunk ? size - at : chunk);
        if (frames.Overruns(n)) frames.Buffer().Clear();
        frames.Buffer().Append(data + at, n);
        frames.Split([](const CXperinetMessage& message) {
            if (message.Text().empty() || message.Text()[0] != '*' || message.Unit() > 99 || message.Code() > 99) __builtin_trap();
            message.Payload();
            message.Digit(7);
            message.Digit(8);
            player.HandleDeviceMessage(message);
            movies.HandleDeviceMessage(message);
        });
        if (frames.Buffer().Size() > CXperinetFrames::kSize) __builtin_trap();
    }
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const CQMString line(input.substr(start, end - start).c_str());
        CXperinetEntry entry;
        for (const char* tag : {"</artist>", "</album>", "</track>"})
            if (ReadXperinetEntry(line, tag, &entry) && (entry.id <= 0 || entry.name.IsEmpty())) __builtin_trap();
        start = end + 1;
    }
    return 0;
}
