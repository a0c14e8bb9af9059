// What the satellite tuners put on their lines, from their simulators: the Sirius and Polk
// targets start from them, cut into chunks led by their lengths.
#include <string>

#include "drivers/satraddrv/sim/polksimulator.h"
#include "drivers/satraddrv/sim/siriussimulator.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteSatradSeeds(const std::filesystem::path& root) {
    qmtest::SiriusSimulator module;
    module.channels[20] = {"Hits1", "Sirius Hits 1", "Pop", "Pop Hits", "Harbour Lights", "Evening Tide"};
    module.channels[44] = {"Sports", "", "Sport", "Sports", "", "", 0x0402};
    module.currentChannel = 20;
    // The driver's frames share the module's layout.
    const auto command = [&](int sequence, std::initializer_list<std::uint8_t> payload) {
        return module.Receive(qmtest::SiriusSimulator::FrameWith(sequence, 0, payload));
    };
    // The module's answers to the driver's start-up chain, a tuning and a failed one.
    const std::string startUp = command(2, {0x00, 0x08, 0x03}) + command(3, {0x40, 0x14}) + command(4, {0x40, 0x15}) +
                                command(5, {0x40, 0x0A}) + command(8, {0x40, 0x08, 20, 0, 0, 0});
    WriteSeed(root, "satraddrv_sirius", "startup", Chunked(startUp, 9));
    WriteSeed(root, "satraddrv_sirius", "reports",
              Chunked("\x01\x02" + module.ModuleReady() + module.ProgramDataReport(20) + module.StatusReport(31) +
                          module.ProgramDataReport(31), 5));
    WriteSeed(root, "satraddrv_sirius", "errors",
              Chunked(command(9, {0x00, 0x0A, 44, 0, 0, 0}) + command(10, {0x00, 0x0A, 99, 0, 0, 0}) +
                          module.Frame(0x600A, {0x01, 0x00}),
                      64));

    qmtest::PolkSimulator tuner;
    tuner.channel = 20;
    tuner.artist = "Harbour Lights";
    tuner.title = "Evening Tide";
    WriteSeed(root, "satraddrv_polk", "information", Chunked(tuner.SongInformation() + tuner.ChannelInformation(), 11));
    tuner.lineEnd = "\r";
    WriteSeed(root, "satraddrv_polk", "cr", Chunked("noise\r" + tuner.ChannelInformation() + tuner.SongInformation(), 40));
}
