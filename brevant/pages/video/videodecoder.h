#pragma once
#include <memory>
#include <string_view>

#include "platform/devicefile.h"

// The analogue video input's decoder chip: reset through a GPIO line, set up over I2C. The bus
// handle stays open from the first VideoDecoderInit to VideoDecoderShutdown.

// The I2C bus driver of that name; null when there is none.
std::shared_ptr<platform::DeviceFile> OpenI2C(std::string_view name);
// 0 when the GPIO driver cannot be opened, else 1.
int PulseVideoDecoderReset();
// 1 when the bus is open and the set-up registers were written; 0 when "I2C1:" cannot be opened.
int VideoDecoderInit();
// Nothing unless the bus is open: closes it and pulses the reset line.
void VideoDecoderShutdown();
