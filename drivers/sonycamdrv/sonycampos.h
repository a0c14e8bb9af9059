#pragma once
#include <cstdint>

// The camera-position header of a picture part ("CamPos: ..."), in camera units, and the percent
// of the picture's range that the panels show. Pan and tilt are 16-bit two's-complement units,
// zoom 0 to 16384.
struct SonyCamPos {
    int pan;
    int tilt;
    int zoom;
};

// The position the part names; false (nothing read) without the header, its colon or the line's
// end after it, or when the part ends inside it.
bool ReadCamPos(const std::uint8_t* part, int length, SonyCamPos* pos);
// The camera's hexadecimal field: at most 10 characters up to a zero byte, the last one weighing
// 1; a character that is no hexadecimal digit counts as 0.
int ReadCamHex(const char* text, int length);

int PanPercent(int pan);
int TiltPercent(int tilt);
int ZoomPercent(int zoom);
// The units of a position in percent (MoveAbs).
int PanUnits(int percent);
int TiltUnits(int percent);
