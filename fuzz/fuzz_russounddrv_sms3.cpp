// The SMS3 media server's bytes as the link takes them: cut into documents at the byte 17, in
// chunks of any size, each document read into the XML model, looked up and written back; then
// read as a reply page of every kind of browse list, as a stream's "whatsnext" queue and as the
// status of the streams it names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/russounddrv/sms3interface.h"
#include "drivers/russounddrv/sms3receiver.h"
#include "drivers/russounddrv/sms3stream.h"
#include "drivers/russounddrv/xmlpage.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kListTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 17};

void ReadDocument(const std::string& document) {
    static CDeviceInterfaceDef linkDef(22, CQMString("Russound SMS3"), 3, 0);
    static CSystemComponentDef streamDef(5013, CQMString("Russound SMS3 Stream"), CQMString("Device ID"), 0, 0);
    const CXMLPage page(document.data(), static_cast<int>(document.size()));
    std::string text;
    page.GetText("TotalEntries", text);
    const CXMLPage again(page.Text().data(), static_cast<int>(page.Text().size()));

    CSMS3Interface port(&linkDef);
    for (int type : kListTypes)
        for (int offset : {0, CSMS3Query::kPageSize}) std::make_shared<CSMS3Query>(type, 0, 0)->ReadReply(port, page, offset);
    CSMS3Stream stream(&streamDef);
    for (int e = 0; e < page.Count(); ++e)
        if (XMLNameEquals(page.Element(e)->Name(), "MediaServerStatus"))
            for (int i = 0; i < page.Element(e)->Count(); ++i) stream.ProcessStatusXML(*page.Element(e)->Child(i));
    stream.ProcessWhatsNext(page);
    stream.ProcessWhatsNext(page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CTraceProducer trace(CQMString("sms3"));
    trace.SetTraceOn(0);
    CSMS3Receiver receiver(trace, ReadDocument);
    // The first byte picks the chunk size, so that documents split anywhere.
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += chunk) {
        const std::size_t n = size - at < chunk ? size - at : chunk;
        receiver.Take(reinterpret_cast<const char*>(data + at), receiver.Room(n));
    }
    return 0;
}
