#pragma once
// The X10 interfaces' fuzz targets: a controller holding devices of the kinds given, and the input
// fed to its receive side in chunks, each led by its length in units of step, with a command
// sent before each chunk where one is due.
#include <cstddef>
#include <cstdint>

#include "drivers/x10drv/x10ctlr.h"

template <typename Controller>
void AddX10FuzzDevices(Controller& controller, const int (&types)[5]) {
    const char* addresses[] = {"A_1", "A_2", "C_3", "C_4", "P_16"};
    for (int i = 0; i < 5; ++i)
        controller.AddNewSubDevice(types[i], CQMString("D"), 0)->DeviceID(CQMString(addresses[i]));
    controller.X10On('A', 1);
    controller.X10PresetDim('C', 3, 17);
}

template <typename Controller>
void FeedX10Chunks(Controller& controller, const std::uint8_t* data, std::size_t size, std::size_t step) {
    std::size_t at = 0;
    while (at < size) {
        const std::size_t n = data[at++] * step;
        const std::size_t take = n < size - at ? n : size - at;
        if (controller.HasCommand()) controller.ProcessCommand();
        controller.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
    }
}
