#pragma once
#include <cstdint>

class CVideoSystem;

// One frame as a camera hands it to a viewer: a decoded picture (none from the HTTP cameras) or
// the JPEG bytes it came as, with the camera, whether the camera started only just now and its
// motion level (-1: none). A gray picture has one byte a pixel, a colour one three.
struct CFrameData {
    const std::uint8_t* pPicture;
    int nWidth;
    int nHeight;
    CVideoSystem* pCamera;
    int bRecent;
    int nFlags;
    const std::uint8_t* pJPEG;
    int nJPEGBytes;
    int nMotion;
    int bGrayscale = 0;
};
