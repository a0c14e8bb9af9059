/*
 * Looks the colour up in the theme on each call and keeps nothing between calls.
 */
#include "brevant/pages/media/kit/playstatecolour.h"

#include "brevant/ui/theme.h"

COLORREF PlayStateColour(int playState, COLORREF fallback) {
    switch (playState) {
    case 1001: return CTheme::CurrentColour(68);
    case 1002: return CTheme::CurrentColour(67);
    case 1004: return CTheme::CurrentColour(69);
    default: return fallback;
    }
}
