// Seeds of the HID targets: a report descriptor of 8-byte reports, one with numbered reports, and
// the PowerLinc USB's input reports (decoded traffic and a raw frame in two reports), each led by
// its length byte.
#include "fuzz/seeds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Report(Bytes& into, std::uint8_t type, const Bytes& payload) {
    Bytes report{0x00, type, 0x00};
    report.insert(report.end(), payload.begin(), payload.end());
    report.resize(9);
    into.push_back(static_cast<std::uint8_t>(report.size()));
    into.insert(into.end(), report.begin(), report.end());
}

}  // namespace

void WriteHidSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "hidreportdescriptor", "eight",
              Bytes{0x06, 0xA0, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x08,
                    0x09, 0x01, 0x81, 0x02, 0x95, 0x08, 0x09, 0x02, 0x91, 0x02, 0xC0});
    WriteSeed(root, "hidreportdescriptor", "numbered",
              Bytes{0x85, 0x01, 0x75, 0x08, 0x95, 0x03, 0x81, 0x02, 0xA4, 0x85, 0x02, 0x95, 0x08, 0x81, 0x02, 0xB4,
                    0x95, 0x02, 0x91, 0x02, 0xFE, 0x01, 0x00, 0x00});

    Bytes traffic;
    Report(traffic, 0x02, {'A', 'A'});
    Report(traffic, 0x02, {'A', 'c'});
    Report(traffic, 0x02, {'C', 'C'});
    Report(traffic, 0x02, {'C', 'd'});
    Report(traffic, 0x02, {'M', 'l'});
    Report(traffic, 0x02, {'A', 'e'});
    Report(traffic, 0x02, {'A', 'm'});
    WriteSeed(root, "x10drv_powerlincusb", "traffic", traffic);
    Bytes raw;
    Report(raw, 0x40, {0xEA, 0x96, 0xAA, 0xA5, 0x5A, 0xA5});
    Report(raw, 0x41, {0x69, 0x58, 0x00});
    WriteSeed(root, "x10drv_powerlincusb", "raw", raw);
}
