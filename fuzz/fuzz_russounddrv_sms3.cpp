// The SMS3 media server's bytes as the link takes them: cut into documents at the byte 17, in
// chunks of any size, each document read into the XML model, looked up and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/russounddrv/sms3receiver.h"
#include "drivers/russounddrv/xmlpage.h"
#include "varkel/traceproducer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CTraceProducer trace(CQMString("sms3"));
    trace.SetTraceOn(0);
    CSMS3Receiver receiver(trace, [](const std::string& document) {
        const CXMLPage page(document.data(), static_cast<int>(document.size()));
        std::string text;
        page.GetText("TotalEntries", text);
        if (CXMLData* status = page.FindElement("MediaServerStatus"))
            for (int i = 0; i < status->Count(); ++i) status->Child(i)->GetText("Stream", text);
        const CXMLPage again(page.Text().data(), static_cast<int>(page.Text().size()));
    });
    // The first byte picks the chunk size, so that documents split anywhere.
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += chunk) {
        const std::size_t n = size - at < chunk ? size - at : chunk;
        receiver.Take(reinterpret_cast<const char*>(data + at), receiver.Room(n));
    }
    return 0;
}
