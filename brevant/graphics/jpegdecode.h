#pragma once
#include <cstdint>

class CDecodeProgress;

// Asked between the rows of a decode; false cancels it.
using JpegProgressHook = bool (*)(void* argument);

// Decodes JPEG data into the RGB565 region at (x, y) of rows x rowLength pixels. A positive scale n
// reduces to 1/n; a negative scale -n writes the rows bottom-up and enlarges n times. False for a
// damaged, cut short or cancelled picture, or one that does not fit the region.
bool DecodeJpegRegion(const std::uint8_t* data, int size, std::uint16_t* pixels, int scale, int x, int y,
                      int rowLength, int rows, JpegProgressHook callback, void* argument);
// Reads the header only; components may be null.
bool ReadJpegSize(const std::uint8_t* data, int size, int& width, int& height, int* components);

bool DecodeJpeg(const std::uint8_t* data, int size, std::uint16_t* pixels, int rowLength, int rows, int scale);
bool GetJpegSize(const std::uint8_t* data, int size, int& width, int& height);
// Sets the busy flag while it runs; bottomUp writes the rows from the bottom of the region up.
bool DecodeJpegWithProgress(const std::uint8_t* data, int size, std::uint16_t* pixels, int rowLength, int rows, int x,
                            int y, int bottomUp, int unused, CDecodeProgress* progress);
bool DecodeJpegScaledWithProgress(const std::uint8_t* data, int size, std::uint16_t* pixels, int rowLength, int rows,
                                  int scale, CDecodeProgress* progress);
