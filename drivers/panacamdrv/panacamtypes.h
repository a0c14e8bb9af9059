#pragma once
#include <span>

// The Panasonic camera models the plug-in serves: each one's type id, model name and capability
// word (before the bits every one of them adds).
struct CPanaCameraType {
    int id;
    const char* model;
    int capability;
};

// The listed models, in the order they are offered for configuration.
std::span<const CPanaCameraType> PanaCameraTypes();
// The capability word of a type the plug-in makes (also the unlisted one), 0 for any other.
int PanaCapabilityWord(int type);
