// The VideoReQuest's bytes as it takes them: its control connection's stream cut into frames in
// chunks of any size (the first byte gives the chunk size), each handed to the movie server's
// component as its link hands it; and the same bytes read as a catalogue reply and a cover reply
// as the scan reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/requestdrv/videorequest.h"
#include "drivers/requestdrv/videorequestcatalogue.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/narrowtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CVideoRequest::kType, CQMString("Video ReQuest"), CQMString(""), 0, 0);
    static CVideoRequest movies(&def);
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 64 + 1;
    CVideoRequestBuffer buffer;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(size - at < chunk ? size - at : chunk);
        if (n > buffer.Room()) buffer.Clear();
        for (int i = 0; i < n; ++i) buffer.FreeSpace()[i] = data[at + static_cast<std::size_t>(i)];
        buffer.Added(n);
        buffer.Parse([](const std::uint8_t* frame, int length) {
            if (length < CVideoRequestBuffer::kHeader || frame[0] != 0xFC || frame[1] != 0xA0 ||
                length != CVideoRequestBuffer::kHeader + (frame[6] << 8 | frame[7]))
                __builtin_trap();
            char text[8];
            FrameText(frame, length, text, sizeof text);
            if (std::string(text).size() >= sizeof text) __builtin_trap();
            movies.ProcessMessage(frame, length);
        });
        if (buffer.Count() < 0 || buffer.Count() > CVideoRequestBuffer::kSize) __builtin_trap();
    }
    const CHTMLPage page(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    for (const CVideoRequestNode& node : ReadCatalogue(page))
        if (MediaId(node.id) < 0 || GenreNumber(NarrowText(node.genre)) > 38) __builtin_trap();
    CVideoRequestCover cover;
    if (ReadCoverReply(page, &cover) &&
        (cover.announced < 0 || cover.start < 0 || cover.available < 0 || cover.start + cover.available != page.NBytes()))
        __builtin_trap();
    return 0;
}
