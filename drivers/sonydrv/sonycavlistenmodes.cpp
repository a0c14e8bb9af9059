#include "drivers/sonydrv/sonycavlistenmodes.h"

#include <cstdint>

#include "varkel/audio/modecategory.h"

namespace {

struct CListenMode {
    std::uint8_t code;
    const char* name;
};

constexpr CListenMode kModes[] = {
    {0, "2CH STEREO(SURROUND OFF"},
    {1, "AUTO FORMAT DECODE (Auto Decoding)"},
    {2, "ANALOG DIRECT"},
    {3, "NORMAL SURROUND"},
    {4, "CINEMA STUDIO EX.A"},
    {5, "CINEMA STUDIO EX.B"},
    {6, "CINEMA STUDIO EX.C"},
    {11, "MONO MOVIE"},
    {12, "STEREO MOVIE"},
    {14, "VIRTUAL MULTI DIMENSION"},
    {21, "OPERA HOUSE"},
    {22, "JAZZ CLUB"},
    {23, "DISCO / CLUB"},
    {24, "CHURCH"},
    {25, "LIVE HOUSE  (Live Concert)"},
    {26, "ARENA"},
    {27, "STADIUM"},
    {28, "GAME"},
    {30, "CONCERT HALL A  (Digital Concert Hall A)"},
    {31, "CONCERT HALL B  (Digital Concert Hall B)"},
    {32, "SPORTS"},
    {33, "AFD(AUTO)"},
    {34, "AFD(PRO LOGIC)"},
    {35, "AFD(PL2 MOVIE)"},
    {36, "AFD(PL2 MUSIC)"},
    {37, "AFD(Neo:6 Cinema)"},
    {38, "AFD(Neo:6 Music)"},
    {39, "AFD(Multi Stereo)"},
    {42, "AFD(PLII GAME)"},
    {43, "AFD(PLIIx MOVIE)"},
    {44, "AFD(PLIIx MUSIC)"},
    {45, "AFD(PLIIx GAME)"},
    {48, "PORTABLE AUDIO ENHANCER"},
    {49, "XM NEURAL AUDIO"},
};

}  // namespace

void AddSonyCAVListenModes(CModeCategory* category) {
    for (const CListenMode& mode : kModes) category->AddOption(CQMString(mode.name), mode.code);
}
