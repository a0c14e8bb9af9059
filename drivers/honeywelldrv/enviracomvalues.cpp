/*
 * Stateless conversions between the numbers in Enviracom messages and those of the core; a number
 * without a counterpart gets a fixed fallback.
 */
#include "drivers/honeywelldrv/enviracomvalues.h"

#include <cmath>

#include "varkel/runtime/assertwrap.h"

namespace enviracom {

namespace {

// Rounds half away from zero into an int, a value far out of range held at the limit.
int Rounded(float value) {
    // The limits are the largest floats inside the int range, since casting a float beyond it is
    // undefined. The negated comparison catches a NaN as well.
    const float rounded = std::round(value);
    if (!(rounded > -2147483520.0f)) return -2147483647 - 1;
    if (rounded > 2147483520.0f) return 2147483647;
    return static_cast<int>(rounded);
}

}  // namespace

// 2000 hundredths are 36 + 32 = 68 degrees; FromFahrenheit(68) gives 2000 again.
int ToFahrenheit(int hundredthsCelsius) { return Rounded(static_cast<float>(hundredthsCelsius) * 0.018f + 32.0f); }

int FromFahrenheit(int fahrenheit) { return Rounded(static_cast<float>(fahrenheit - 32) * 55.555557f); }

int WireMode(int coreMode) {
    switch (coreMode) {
        case 0: return 2;
        case 1: return 1;
        case 2: return 0;
        case 3: return 3;
        case 4: return 4;
        default: return 255;
    }
}

int CoreMode(int wireMode) {
    switch (wireMode) {
        case 2: return 0;
        case 1: return 1;
        case 0: return 2;
        case 3: return 3;
        case 4: return 4;
        default: return 5;
    }
}

// States 1 and 2 trade places between core and wire.
int WireProgramState(int coreState) { return coreState == 0 ? 0 : coreState == 1 ? 2 : 1; }

int CoreProgramState(int wireState) { return wireState == 1 ? 2 : wireState == 2 ? 1 : 0; }

int FanValue(int fanState) {
    switch (fanState) {
        case 0: return 0;
        case 1: return 200;
        case 2: return 255;
        default: AssertWrap("enviracomi", 802); return 0;
    }
}

int RelayBits(int status) {
    // Bit 0x10 tells heat from cool only while 0x01 is set: 0x11 gives 5, 0x01 gives 6, and 0x02
    // alone gives 4.
    int bits = 0;
    if (status & 0x01) bits |= status & 0x10 ? 1 : 2;
    if (status & 0x03) bits |= 4;
    return bits;
}

}  // namespace enviracom
