#pragma once

class CAudioZoneCtlr;

// The Video Storm matrix types: their outputs, their family (the CRM types answer on unit 0, the
// CMX types on their controller number) and how their routes are written.
namespace videostorm {

constexpr int kCRM84 = 10027;
constexpr int kDVI = 10028;
constexpr int kCRM88 = 10059;
constexpr int kCMX88 = 10115;
constexpr int kCMX86 = 10116;
constexpr int kCMX84 = 10117;
constexpr int kCMX44 = 10118;
constexpr int kCMX1616V = 10119;
constexpr int kCMX1616A = 10120;

// The kind flags of a matrix source's input id, beside the input number in its low 7 bits.
constexpr int kCoax = 0x100;
constexpr int kOptical = 0x200;
constexpr int kInputMask = 0x7f;

struct CModel {
    int type;
    const char* name;
    int outputs;
};

// The matrices in the order the plug-in lists them; null for a type that is none.
const CModel* MatrixModel(int type);
const CModel* MatrixModels(int* count);
inline bool IsCMX(int type) { return type >= kCMX88 && type <= kCMX1616A; }

// Appends the type's sources, with their input names and ids.
void AddSources(CAudioZoneCtlr& matrix, int type);

}  // namespace videostorm
