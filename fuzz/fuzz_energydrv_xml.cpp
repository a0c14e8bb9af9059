// An energy monitor's reply stream: the input is cut into chunks at each 0x01 byte and fed to the
// element cutter as they came from the socket; every element cut out, and the whole input, is
// parsed as a document and walked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drivers/energydrv/energyelementcutter.h"
#include "varkel/runtime/xmldocument.h"

namespace {

const std::vector<std::string> kTags{"<LiveData>", "<History>", "<LoadProfileConfig>", "<UtilitySettings>",
                                     "<SystemSettings>"};

void Walk(const XMLDocument& document) {
    XMLElement* element = document.XMLRoot();
    while (element) {
        element->Name();
        element->InnerText();
        element->Item(CQMString("POWER"));
        if (element->HasChildren()) {
            element = element->FirstChild();
            continue;
        }
        // Up to the first ancestor: each element's first children only, so the walk ends.
        element = element->ParentXMLElement() ? nullptr : element;
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    CEnergyElementCutter cutter;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        const auto cut = cutter.Take(data + begin, static_cast<int>(i - begin), kTags);
        if (cutter.Fill() >= CEnergyElementCutter::kSize) std::abort();
        if (cut.element) {
            if (cut.element->rfind('<', 0) != 0) std::abort();
            Walk(XMLDocument(cut.element->data(), cut.element->size()));
        }
        begin = i + 1;
    }
    Walk(XMLDocument(reinterpret_cast<const char*>(data), size));
    return 0;
}
