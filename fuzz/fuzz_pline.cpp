// A set of pen strokes as a record carries it (17003, 17004), read, written back and walked.
#include <cstddef>
#include <cstdint>

#include "common/pline.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    CQMMSG record(0, 17003);
    record.PutData(data, static_cast<int>(size));
    record.SetDataSize(static_cast<int>(size));
    record.ResetRead();
    CPLineSet set;
    set.Read(record);
    CQMMSG copy(0, 17004);
    set.Write(copy);
    for (int i = 0; i < set.GetCount(); ++i) {
        CPLine* line = set.GetLine(i);
        for (int p = 0; p < line->GetCount(); ++p) line->GetX(p), line->GetY(p);
        line->AddPoint(1, 2);
    }
    return 0;
}
