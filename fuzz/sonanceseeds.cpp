// The iPort dock's replies, reports and records, as its simulator makes them.
#include <string>

#include "drivers/sonancedrv/sim/iportdock.h"
#include "fuzz/seeds.h"

// Joins simulated dock frames into two seeds, one of mixed replies and one of records.
void WriteSonanceSeeds(const std::filesystem::path& root) {
    using qmtest::IPortDock;
    // The length 8 counts the seven letters and the written zero; built without it, the string
    // would stop before that zero.
    WriteSeed(root, "sonancedrv_frames", "replies",
              IPortDock::Reply(41, std::string("Kitchen\0", 8)) + IPortDock::Reply(35, IPortDock::Int(3)) +
                  IPortDock::Reply(33, IPortDock::Int(180000) + IPortDock::Int(5000) + "\x01") +
                  IPortDock::Reply(27, "\x04"));
    // The first name carries its terminating zero, the second has none.
    WriteSeed(root, "sonancedrv_frames", "records",
              IPortDock::Reply(39, IPortDock::Int(0) + std::string("Abba\0", 5)) +
                  IPortDock::Reply(39, IPortDock::Int(1) + "Beatles") + IPortDock::Frame('M', 0, 0, 6, ""));
}
