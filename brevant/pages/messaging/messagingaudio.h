#pragma once
#include <cstdint>

// What the messaging pages share of the panel's wave device and of uploads to the controller.

// The sink the controller streams audio to; 0 without a device.
std::int32_t WaveDeviceSink();
// The stream volume the device keeps; 0 without a device.
int WaveDeviceVolume();
// One query of recorded PCM for a mailbox: {mailbox, length, bytes}; 1 when answered.
int SendAudioBlock(std::int16_t messageId, std::int32_t mailbox, const std::uint8_t* data, int length);
