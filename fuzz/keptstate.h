#pragma once
#include <vector>

// For a target whose components keep what earlier inputs built, as they do on a line that stays
// open (the commands they queue, the device state they know): libFuzzer takes every input that
// grows that state for a leak and runs it again under the leak checker, which makes such a target
// several times slower. Its LLVMFuzzerInitialize returns this, which turns that check off; the
// replay build never calls it.
inline int KeepStateBetweenInputs(int* argc, char*** argv) {
    static char flag[] = "-detect_leaks=0";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(flag);
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
    return 0;
}
