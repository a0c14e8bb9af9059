#pragma once
#include <cstdint>
#include <memory>

#include "brevant/graphics/dibdc.h"
#include "common/qmstring.h"

class CQMMSG;

// A picture the controller sends as {int type, string caption, int byte count, bytes}: type 2 a
// JPEG, 5 a PNG. The image is none for another type, no bytes or bytes that do not decode.
struct CImageRecord {
    static constexpr int kTypeJpeg = 2;
    static constexpr int kTypePng = 5;

    int type = -1;
    CQMString caption;
    std::unique_ptr<CDIBDC> image;  // at the picture's own size; an alpha image for a PNG with alpha
};

// Reads from the record's read position; false when the record is cut short, its byte count
// included. The count is checked against the bytes left before anything is decoded.
bool ReadImageRecord(CQMMSG& record, CImageRecord& out);

// The picture of size encoded bytes of the type (2 JPEG, 5 PNG); none for another type or bytes
// that do not decode.
std::unique_ptr<CDIBDC> DecodeImageBytes(int type, const std::uint8_t* bytes, int size);
// A PNG's picture cut to the rectangle of its visible pixels; a picture without alpha, or one
// with no visible pixel, is left as it is.
std::unique_ptr<CDIBDC> CropToVisible(std::unique_ptr<CDIBDC> image);
