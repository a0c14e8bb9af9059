#pragma once
#include <cstdint>
#include <string>

#include "common/qmstring.h"

// The KNX side of the driver's components: group addresses and their text forms, the object types
// a datapoint serves, the DPT index table with its value formats, and the conversion between values
// and the hexadecimal value texts that the SIM-KNX lines carry.

// What a datapoint value decodes to and encodes from.
struct KNXValue {
    int valid = 0;
    int bit = 0;
    // The 2-octet float; a decoded "U8" keeps its scaled value here too, since an angle (index 40)
    // can pass 255.
    double number = 0.0;
    std::uint8_t byte = 0;
    std::int8_t signedByte = 0;
};

// Length class of a value on the line: 0 the telegram's 6-bit short form, 1 one byte, 2 two bytes.
enum { kKNXClassShort = 0, kKNXClassByte = 1, kKNXClassWord = 2 };

constexpr int kKNXObjectTypes = 22;  // 0..21
constexpr int kKNXDptIndexes = 326;  // 0..325

// "main/middle/sub" of the address; empty for -1.
std::string GroupAddressText(int address);
// "$hex" or "main/middle/sub" (anything after a third "/" ignored); -1 for an empty or unparsable
// text, and for a group out of range (main above 31, middle above 7, sub above 255), so that a
// mistyped address never reaches another group.
int GroupAddressFromText(const std::string& text);

// The default DPT indexes of an object type, in order; their count (0 for an unknown type).
int DefaultDpts(int type, int out[2]);
// The format number of a DPT index (-1 for none) and the KNX notation of a format ("Unknown").
int DptFormat(int index);
const char* DptFormatName(int format);
// The display name of an object type, localised; "Unknown" for any other.
CQMString ObjectTypeName(int type);
const char* ObjectTypeEnglishName(int type);

// The value text ("$0C $33") and its length class for a value of the DPT index; an empty text when
// the value cannot be sent (a float out of range, a format the driver does not interpret).
std::string EncodeValue(int dptIndex, const KNXValue& value, int* lengthClass);
// The value of a value text of the DPT index. A missing or empty "$" number or a wrong length
// class sets *failed; a format the driver does not interpret gives valid = 0 with a report.
KNXValue DecodeValue(int dptIndex, const std::string& text, int lengthClass, bool* failed);

// The KNX 2-octet float: false when the exponent would pass 15.
bool EncodeFloat16(double value, std::uint16_t* raw);
// 0x7FFF, the marker of invalid data, gives 32767.
double DecodeFloat16(std::uint16_t raw);

// The hexadecimal number whose digits start at text[at]; false when there is no digit. A number
// past 32 bits saturates.
bool ReadHexNumber(const std::string& text, std::size_t at, std::uint32_t* value);
