#include "platform/sdloutput.h"

#include <SDL.h>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/pngfile.h"
#include "platform/sdlkeymap.h"
#include "platform/utf8.h"

namespace platform {
namespace {

Uint32 SdlFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::Rgb888: return SDL_PIXELFORMAT_BGR24;
        case PixelFormat::Xrgb8888: return SDL_PIXELFORMAT_XRGB8888;
        default: return SDL_PIXELFORMAT_RGB565;
    }
}

}  // namespace

std::shared_ptr<SdlOutput> SdlOutput::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_Window* window = SDL_CreateWindow("brevant", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::shared_ptr<SdlOutput>(new SdlOutput(window));
}

SdlOutput::~SdlOutput() {
    SDL_DestroyWindow(m_pWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlOutput::Present(const Surface& shown) {
    std::unique_ptr<Surface> composed = shown.ShownOverlays().empty() ? nullptr : shown.Composed();
    const Surface& front = composed ? *composed : shown;
    SDL_Surface* screen = SDL_GetWindowSurface(m_pWindow);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(front.Row(0)), front.Width(), front.Height(), BitsPerPixel(front.Format()),
        front.Pitch(), SdlFormat(front.Format()));
    if (screen && picture) {
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(m_pWindow);
    }
    SDL_FreeSurface(picture);
    if (!m_pSyncEvent) m_pSyncEvent = NamedEvent::Open(kSyncEventName);
    if (m_pSyncEvent) m_pSyncEvent->Set();
}

bool SdlOutput::Screenshot(const Surface&, const std::string& pngPath) {
    SDL_Surface* screen = SDL_GetWindowSurface(m_pWindow);
    if (!screen) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch;
        pixels.insert(pixels.end(), row, row + rgb->w * 3);
    }
    bool ok = WritePng(pngPath, rgb->w, rgb->h, pixels);
    SDL_FreeSurface(rgb);
    return ok;
}

void SdlOutput::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // SDL stamps each event in its own milliseconds: moved onto the program's tick.
        const std::uint32_t time = TickCount() - (SDL_GetTicks() - e.common.timestamp);
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            m_bPenDown = true;
            m_pens.push_back({PenEvent::Kind::Down, e.button.x, e.button.y, time});
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && m_bPenDown) {
            m_bPenDown = false;
            m_pens.push_back({PenEvent::Kind::Up, e.button.x, e.button.y, time});
        } else if (e.type == SDL_MOUSEMOTION && m_bPenDown) {
            m_pens.push_back({PenEvent::Kind::Move, e.motion.x, e.motion.y, time});
        } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            OnKey(e.type == SDL_KEYDOWN, e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0);
        } else if (e.type == SDL_TEXTINPUT) {
            for (char16_t unit : FromUtf8(e.text.text)) m_keys.push_back({KeyEvent::Kind::Char, unit});
        }
    }
}

void SdlOutput::OnKey(bool down, std::int32_t key, std::uint16_t modifiers, bool repeated) {
    if (const int front = FrontKeyOf(key)) {
        if (!repeated) SetFrontKey(front, down);
        return;
    }
    if (const int virtualKey = VirtualKeyOf(key))
        m_keys.push_back({down ? KeyEvent::Kind::Down : KeyEvent::Kind::Up, virtualKey});
    // Typed text comes as text; what a key types besides (Enter, Ctrl+Q) comes with its press.
    if (const int character = down ? ControlCharacterOf(key, (modifiers & KMOD_CTRL) != 0) : 0)
        m_keys.push_back({KeyEvent::Kind::Char, character});
}


void SdlOutput::SetFrontKey(int key, bool down) {
    std::unique_ptr<NamedEvent>& event = m_frontKeys[key - 1];
    if (!event) event = NamedEvent::Open("QM" + std::to_string(key) + "Pressed");
    if (!event) return;
    if (down)
        event->Set();
    else
        event->Reset();
}

bool SdlOutput::NextPenEvent(PenEvent& event) {
    Pump();
    if (m_pens.empty()) return false;
    event = m_pens.front();
    m_pens.pop_front();
    return true;
}

bool SdlOutput::NextKeyEvent(KeyEvent& event) {
    Pump();
    if (m_keys.empty()) return false;
    event = m_keys.front();
    m_keys.pop_front();
    return true;
}

}  // namespace platform
