// The KNX texts a component meets: each input line (cut at LF) read as a group address, a
// telegram, an error or read-error reply, a version, and a value text of every interpreted format
// and length class.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        at = end + 1;

        GroupAddressText(GroupAddressFromText(line));
        const CKNX_TapkoCOM_Command_TDI telegram(line);
        CKNX_TapkoCOM_Command_TRS read(telegram.AddressText());
        read.ParseReply(line);
        ErrorReplyText(line);
        ReadErrorText(line);
        CKNX_TapkoCOM_Command_DSG state;
        state.ParseReply(line);
        CKNX_TapkoCOM_Command_DVG version;
        version.ParseReply(line);
        version.VersionText();
        for (int dpt : {0, 35, 39, 40, 41, 46, 68, 182, 199})
            for (int lengthClass = 0; lengthClass < 3; ++lengthClass) {
                bool failed = false;
                const KNXValue value = DecodeValue(dpt, telegram.ValueText().empty() ? line : telegram.ValueText(), lengthClass, &failed);
                int cls = 0;
                if (value.valid) EncodeValue(dpt, value, &cls);
            }
    }
    return 0;
}
