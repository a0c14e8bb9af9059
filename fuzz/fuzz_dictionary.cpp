// The dictionary record (the controller's string table 17505), loaded into a fresh dictionary and
// looked up.
#include <cstddef>
#include <cstdint>

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/stringlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG record(0, 17505);
    record.PutData(data, static_cast<int>(size));
    record.ResetRead();
    CStringLib& dictionary = *CStringLib::CreateInstance();
    if (dictionary.Load(record)) {
        LoadLocalString("Yes", nullptr, 0);
        LoadLocalString("Cancel", "Buttons", 1);
    }
    CStringLib::DestroyInstance();
    return 0;
}
