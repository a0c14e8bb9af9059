#pragma once
#include <vector>

// What differs between the receiver models: zones, the inputs (ISCP input codes) in the order the
// receiver lists them as sources, and the listen-mode categories with their option codes.
struct CIntegraModel {
    int nZones = 0;
    std::vector<int> sources;
    std::vector<int> listenModes;
    // Types 10154 and on: "PLIIz,Audyssey" (when not empty) and "Dolby Digital".
    std::vector<int> pliizModes;
    bool hasDolbyDigital = false;
    // Types 10003 and 10031: the "Night Mode" category.
    bool hasNightMode = false;
};

// The model of a receiver type; null for a type that is no receiver.
const CIntegraModel* IntegraModel(int typeId);
// Names of input codes and listen-mode codes; "Error" for a code without one.
const char* IntegraInputName(int code);
const char* IntegraListenModeName(int code, int typeId);
// The codes of the "Dolby Digital" category.
const std::vector<int>& IntegraDolbyDigitalModes();
