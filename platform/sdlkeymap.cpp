#include "platform/sdlkeymap.h"

#include <SDL.h>

namespace platform {

int FrontKeyOf(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_F1: return 1;
        case SDLK_F2: return 2;
        case SDLK_F3: return 3;
        case SDLK_F4: return 4;
        case SDLK_F5: return 5;
        case SDLK_F6: return 6;
        default: return 0;
    }
}

int VirtualKeyOf(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 0x0D;
        case SDLK_ESCAPE: return 0x1B;
        case SDLK_SPACE: return 0x20;
        case SDLK_PAGEUP: return 0x21;
        case SDLK_PAGEDOWN: return 0x22;
        case SDLK_END: return 0x23;
        case SDLK_HOME: return 0x24;
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_DELETE: return 0x2E;
        default: break;
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return 0x30 + (sdlKey - SDLK_0);
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 0x41 + (sdlKey - SDLK_a);
    return 0;
}

int ControlCharacterOf(std::int32_t sdlKey, bool control) {
    if (control && sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 1 + (sdlKey - SDLK_a);
    // These keys type the character of their own virtual key's number.
    const int key = VirtualKeyOf(sdlKey);
    return key == 0x08 || key == 0x09 || key == 0x0D || key == 0x1B ? key : 0;
}

}  // namespace platform
