// A XiVA server's reply line as the series-2 link and its queries read it: the header, the tags,
// the values named and walked, the times and texts, each list type's page of entries, and the
// link's own handling of it as an incoming report.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/imergedrv/imerge2interface.h"
#include "drivers/imergedrv/imergecommand.h"
#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

constexpr int kListTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17};

// The link's report handling, reached as its idle pass reaches it.
class CProbe : public CImerge2Interface {
public:
    using CImerge2Interface::CImerge2Interface;
    using CImerge2Interface::ProcessIncoming;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const char* text = line.c_str();

    const int first = ReadHeader(text).pos;
    int pos = first;
    int code = 0;
    while (NextTag(text, pos, code)) {
    }
    char value[32];
    for (const char* key : {"<ID>", "<NAME>", "<LEN>", "<ARTIST>", "<MEDIA><ID>", "<COL>", "<ROW>"}) {
        pos = first;
        while (FindValue(text, pos, key, value, sizeof value)) {
        }
    }
    pos = 0;
    if (FindAfter(text, pos, "<MODE>")) CopyValue(text, pos, value, 8);
    ParseTimeSeconds(text);
    ParseLengthSeconds(line);
    std::string folded = line;
    FoldLatinEscapes(folded.data());
    std::string fields = line;
    pos = 0;
    while (NextBarField(fields.data(), pos)) {
    }

    CImergeCommand reply;
    reply.SetReply(line.data(), static_cast<int>(line.size()));
    std::string found;
    reply.GetValue("FOR", found);
    for (int type : kListTypes) {
        auto query = std::make_shared<CImergeDBProc>(type, 1, 0);
        query->SetState(CImergeDBProc::kRunning);
        query->ParseEntries(reply, "<NAME>");
    }

    static CDeviceInterfaceDef def(CImerge2Interface::kInterfaceId, CQMString("KEVA TOMRA (Series 2)"), 3, 8);
    CProbe link(&def);
    link.ProcessIncoming(CImergeResponseBuffer(line.data(), static_cast<int>(line.size())));
    return 0;
}
