#include "platform/headlessoutput.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/clock.h"
#include "platform/pngfile.h"
#include "platform/screenpixels.h"
#include "platform/surface.h"
#include "platform/threadmessage.h"

namespace platform {
namespace {

// Opened on the first use after the environment names it; null until then.
ThreadMessageQueue* TouchQueue() {
    static std::unique_ptr<ThreadMessageQueue> queue;
    const char* name = std::getenv("QM_TOUCH");
    if (!queue && name && *name) queue = std::make_unique<ThreadMessageQueue>(std::string("touch-") + name);
    return queue.get();
}

}  // namespace

void HeadlessOutput::Present(const Surface& front) {
    const char* path = std::getenv("QM_SCREENSHOT");
    if (!path || !*path) return;
    const std::string target(path);
    const std::string partial = target + ".part";
    if (Screenshot(front, partial)) std::rename(partial.c_str(), target.c_str());
}

bool HeadlessOutput::Screenshot(const Surface& front, const std::string& pngPath) {
    return WritePng(pngPath, front.Width(), front.Height(), SurfaceToRgb(front));
}

bool HeadlessOutput::NextPenEvent(PenEvent& event) {
    ThreadMessageQueue* queue = TouchQueue();
    ThreadMessage message;
    while (queue && queue->Take(message)) {
        if (message.message > static_cast<std::uint32_t>(PenEvent::Kind::Up)) continue;
        // The low half of the first word is x, the high half the finger's tick.
        event = {static_cast<PenEvent::Kind>(message.message), static_cast<int>(static_cast<std::int32_t>(message.wParam)),
                 static_cast<int>(static_cast<std::int32_t>(message.lParam)), static_cast<std::uint32_t>(message.wParam >> 32)};
        return true;
    }
    return false;
}

bool PostTouch(const std::string& queue, const PenEvent& event) {
    const std::uint32_t time = event.time ? event.time : TickCount();
    return PostToQueue("touch-" + queue,
                       {static_cast<std::uint32_t>(event.kind),
                        static_cast<std::uint32_t>(event.x) | static_cast<std::uint64_t>(time) << 32,
                        static_cast<std::int64_t>(event.y)});
}

bool PostTap(const std::string& queue, int x, int y) {
    const std::uint32_t down = TickCount();
    return PostTouch(queue, {PenEvent::Kind::Down, x, y, down}) &&
           PostTouch(queue, {PenEvent::Kind::Up, x, y, down + kTapHoldMs});
}

}  // namespace platform
