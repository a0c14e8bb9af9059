#pragma once

// The component types of this plug-in that the KEVA link carries.
inline bool IsKEVAR47Type(int typeId) {
    return typeId == 10005 || (typeId >= 10012 && typeId <= 10014) || (typeId >= 10076 && typeId <= 10079);
}

inline bool IsK917Type(int typeId) {
    return (typeId >= 10063 && typeId <= 10066) || (typeId >= 10099 && typeId <= 10106);
}

// The event family of every audio component's events, commands and conditions.
inline constexpr int kKevaEventFamily = 10;
