#pragma once

// The ITU-T G.711 mu-law codec of the intercom and voice paths.
// A 16-bit linear sample (sign-extended) to its code 0..255, with the CCITT zero trap.
int LinearToMuLaw(int sample);
// A code (low 8 bits used) to its 16-bit linear sample, sign-extended.
int MuLawToLinear(int code);
