#pragma once
#include <memory>

#include "platform/devicefile.h"

// The panel's GPIO driver ("GIO1:"): the video decoder chip's reset line and the audio
// amplifier line. A handle is closed by letting it go.
std::shared_ptr<platform::DeviceFile> OpenGpio();
// 0 when there is no handle; otherwise whether the driver took the request.
int SetGpioPin(platform::DeviceFile* handle, int pin, int level);
