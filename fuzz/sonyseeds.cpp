// What the Sony devices put on their lines, from their simulators: the changer's, the receiver's
// and the projectors' targets start from them.
#include <string>
#include <vector>

#include "drivers/sonydrv/sim/sony400sim.h"
#include "drivers/sonydrv/sim/sony7000sim.h"
#include "drivers/sonydrv/sim/sonycavsim.h"
#include "drivers/sonydrv/sim/sonyvplsim.h"
#include "drivers/sonydrv/sim/sonyvw100netsim.h"
#include "fuzz/seeds.h"

namespace {

// The first byte of an input sets the chunk size of the rest.
void Write(const std::filesystem::path& root, const std::string& target, const std::vector<std::string>& seeds) {
    // Adding a char to a string puts that byte in front of the seed. The names follow list
    // position, seed0, seed1 and so on, so inserting an entry in the middle renames those after
    // it.
    for (std::size_t i = 0; i < seeds.size(); ++i) WriteSeed(root, target, "seed" + std::to_string(i), '\x07' + seeds[i]);
}

}  // namespace

void WriteSonySeeds(const std::filesystem::path& root) {
    qmtest::Sony400Simulator changer;
    // Index 4 is filled here, and the text and chapter packets below are asked for with number 5.
    // The disc has two titles, the first with two chapters and the second with one.
    changer.slots[4] = {true, "Harbour Lights", {{1530, 12010}, {7}}, 1};
    changer.slots[81].loaded = true;
    std::string chapters;
    for (const std::string& packet : changer.ChapterPackets(5)) chapters += packet;
    Write(root, "sony400", {"\xFD", "\xFE", changer.StatusPacket(), changer.PresencePacket(1), changer.TextPacket(5),
                            chapters, qmtest::Sony400Simulator::Packet(0x8A, {0x00, 0x05, 0x03})});
    qmtest::Sony7000Simulator bluray;
    bluray.slots[4].loaded = true;
    bluray.slots[4].title = "Harbour";
    bluray.slots[4].genre = "Drama";
    // The two identifiers differ in form: id1 is a text of 70 characters, id2 three raw bytes.
    bluray.slots[4].id1 = std::string(70, 'Q');
    bluray.slots[4].id2 = {0x12, 0xAB, 0xFF};
    bluray.slots[4].titles = {{1530, 12010}};
    // Packets of both identifier kinds are run together, so one seed holds them back to back.
    std::string identifiers;
    for (int kind : {1, 2})
        for (const std::string& packet : bluray.IdentifierPackets(5, kind)) identifiers += packet;
    // Only the first chapter packet is taken, and front() needs a list that is not empty, so the
    // title is set before this call.
    Write(root, "sony7000", {"\xFD", bluray.StatusPacket(0x11), bluray.PresencePacket(0), bluray.TextPacket(5, 0) + bluray.TextPacket(5, 2),
                             identifiers, bluray.ChapterPackets(5).front(), bluray.ReloadPackets(),
                             bluray.Packet(0x8A, {0x00, 0x05, 0x03})});
    qmtest::SonyCAVSimulator receiver;
    receiver.zones[1] = {3, -20, true, false, 4};
    // This frame is made while shortStatus is still unset. The second is made after the flag is
    // set and goes in front, so the seed holds both forms for zone 2.
    std::string shortStatus = receiver.StatusFrame(2);
    receiver.shortStatus = true;
    shortStatus = receiver.StatusFrame(2) + shortStatus;
    // The zone 1 frame is also made with shortStatus set, because the flag is not put back.
    Write(root, "sonycav", {receiver.StatusFrame(1), shortStatus, qmtest::SonyCAVSimulator::TextFrame(1, 2, "JAZZ FM")});

    using Vpl = qmtest::SonyVPLSimulator;
    Write(root, "sonyvpl", {Vpl::Ack(), Vpl::MakeFrame(0x0102, 0x02, 0) + Vpl::MakeFrame(0x0102, 0x02, 3),
                            Vpl::MakeFrame(0x0001, 0x02, 4), Vpl::MakeFrame(0x1956, 0x02, 0) + Vpl::Ack()});
    using Net = qmtest::SonyVW100NetSimulator;
    // The explicit length 2 keeps the leading zero byte, where a plain literal would give an empty
    // string.
    Write(root, "sonyvw100net", {Net::Response("SONY", 0x01, 0x0102, std::string("\x00\x03", 2)),
                                 Net::Response("SONY", 0x01, 0x8001, "VPL-VW100"),
                                 Net::Response("SONY", 0x00, 0x0002, std::string("\x01\x01", 2))});
}
