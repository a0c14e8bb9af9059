#pragma once
#include <cstdint>

// How the keyboard of the SDL window stands in for the panel's keys: F1 to F6 are the six front
// keys of the panel (its hardware keys), every other key of the map below reaches the panel as the
// Windows virtual key it stands for, and typed text as its characters.
namespace platform {

// The front key (1 to 6) an SDL key code stands for; 0 for none.
int FrontKeyOf(std::int32_t sdlKey);
// The Windows virtual key an SDL key code stands for: arrows, Enter, Escape, Backspace, Tab,
// Page Up and Down, Home, End, Delete, space, digits and letters; 0 for a key the panel has no
// use for.
int VirtualKeyOf(std::int32_t sdlKey);
// The control character a key types with Ctrl held (Ctrl+Q is 0x11), or that Enter, Backspace,
// Tab and Escape type; 0 for none.
int ControlCharacterOf(std::int32_t sdlKey, bool control);

}  // namespace platform
