// What the serial displays and the camera network put on their lines, from their simulators: the
// framers' targets start from them.
#include <string>

#include "drivers/lgdrv/sim/lgdisplaysimulator.h"
#include "drivers/panadispdrv/sim/panasonicsimulators.h"
#include "drivers/pioneerdrv/sim/pioneerpdpsimulator.h"
#include "drivers/samsungdrv/sim/sccbussimulator.h"
#include "fuzz/seeds.h"

// Writes small reply sets for eight targets, each mixing complete replies with noise or a reply
// that breaks off. Seven of the sets are arrays, whose entries become seed0, seed1 and so on with
// a chunk size in front, so reordering an array renames its seeds. The last set uses length-led
// pieces instead. Simulators build the framed replies where one is included; the rest are written
// out as text or bytes.
void WriteDisplaySeeds(const std::filesystem::path& root) {
    using Pioneer = qmtest::PioneerPDPSimulator;
    const std::string pioneer[] = {Pioneer::Frame("07PON"), "\x15zz" + Pioneer::Frame("**SZM") + Pioneer::Frame("07ERR"),
                                   std::string("\x02**IN")};
    // The first byte of an input sets the chunk size of the rest.
    for (std::size_t i = 0; i < std::size(pioneer); ++i) WriteSeed(root, "pioneerdrv_replies", "seed" + std::to_string(i), '\x04' + pioneer[i]);
    using LG = qmtest::LGDisplaySimulator;
    const std::string lg[] = {LG::Reply('a', 1, true, 1), LG::Reply('f', 1, true, 0x39) + LG::Reply('b', 1, false, 0x91),
                              std::string("c 01 OK")};
    // The arrays hold std::string so that adding '\x04' puts a byte in front; with a plain
    // character pointer it would move the pointer.
    for (std::size_t i = 0; i < std::size(lg); ++i) WriteSeed(root, "lgdrv_replies", "seed" + std::to_string(i), '\x04' + lg[i]);
    using PT = qmtest::PanasonicPTSimulator;
    const std::string pt[] = {PT::Frame("001"), "zz" + PT::Frame("HD1") + PT::Frame("PON"), std::string("\x02VI")};
    for (std::size_t i = 0; i < std::size(pt); ++i) WriteSeed(root, "panadispdrv_replies", "seed" + std::to_string(i), '\x04' + pt[i]);
    // The numbers are padded with spaces to four characters, and the lone O is an OK that breaks
    // off.
    const std::string lc[] = {"OK\r", "ERR\rOK\r", "O", "   1\r   0\r", "   2\rOK\r   6\r"};
    for (std::size_t i = 0; i < std::size(lc); ++i) WriteSeed(root, "sharpdispdrv_replies", "seed" + std::to_string(i), '\x04' + lc[i]);
    const std::string fujitsu[] = {"@S00\r", "@S01008001\r@S00008000\r", "zz@E01\r@S12\r", "@S0"};
    // With chunks of four, zz@E01 and @S12 arrive as "zz@E", "01\r@" and "S12\r", so the second
    // reply starts in the middle of the first one's chunk.
    for (std::size_t i = 0; i < std::size(fujitsu); ++i) WriteSeed(root, "fujitsudrv_replies", "seed" + std::to_string(i), '\x04' + fujitsu[i]);
    const std::string maxx[] = {"@1 0\r", "@1 0Z03 1\r@1 0 3\r", "zz@1 1\r@1 0Z03 0\r", "@1"};
    for (std::size_t i = 0; i < std::size(maxx); ++i) WriteSeed(root, "jvcdrv_replies", "seed" + std::to_string(i), '\x04' + maxx[i]);
    // The last number has 19 digits, far beyond a 32-bit integer.
    const std::string infocus[] = {"(0-1,1)", "zz(0-7,2)(0-7,9)", "(0-1", "(1-2,3)(0-7,2345678901234567890)"};
    for (std::size_t i = 0; i < std::size(infocus); ++i) WriteSeed(root, "infocusdrv_frames", "seed" + std::to_string(i), '\x04' + infocus[i]);
    // In the complete replies the last two bytes add up to 0xFF: 0x01 + 0xFE and 0x0C + 0xF3.
    const std::string olevia[] = {std::string("\x06\x05\x90\x01\xFE"), std::string("\x11\x22\x06\x05\x90\x0C\xF3"), std::string("\x06\x05")};
    // A chunk size of 1 here, not 4, splits even these five-byte replies at every byte.
    for (std::size_t i = 0; i < std::size(olevia); ++i) WriteSeed(root, "oleviadrv_state", "seed" + std::to_string(i), '\x01' + olevia[i]);
    using Cameras = qmtest::SCCBusSimulator;
    // The report for 6 is split after five bytes, with a stray byte before it and another report
    // right behind. Both calls need the same arguments, or the halves would not fit.
    WriteSeed(root, "samsungdrv_frames", "reports",
              LengthLedPieces({Cameras::Report(5, 900, 225, 8), "\x11" + Cameras::Report(6, 0, 0, 3652).substr(0, 5), Cameras::Report(6, 0, 0, 3652).substr(5) + Cameras::Report(9, 1, 2, 3)}));
    // A good report comes after 259 bytes of filler, so the input ends with something to find.
    WriteSeed(root, "samsungdrv_frames", "garbage", LengthLedPieces({std::string(250, '\x55'), std::string(9, '\xA0'), Cameras::Report(5, 1800, 450, 4095)}));
}
