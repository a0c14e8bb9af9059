// The Escient server's lines: each read field by field as the procedures read replies, and
// handed to the music server component as its link hands it what the server sends by itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/escientdrv/escient.h"
#include "drivers/escientdrv/escientmp3.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CEscientMP3::kE120, CQMString("Escient Fireball E-120"), CQMString("Device ID"), 0, 0);
    static CEscientMP3 music(&def);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\r', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        const CEscientParser parser(line.data(), static_cast<int>(line.size()));
        const int count = parser.FieldCount();
        for (int i = -1; i <= count && i < 1000; ++i) {
            char field[64];
            int length = -1;
            if (parser.FieldAt(i, field, &length, sizeof field) && (length < 0 || length > static_cast<int>(sizeof field)))
                std::abort();
            parser.FieldNumber(i);
        }
        music.ProcessMessage(line.data(), static_cast<int>(line.size()));
        start = end + 1;
    }
    return 0;
}
