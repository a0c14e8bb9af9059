// brevant-touch: touches the screen of a headless panel program from the shell, for a person
// driving the demo without a display. The panel takes the touches posted to the queue named by its
// QM_TOUCH, below the same QM_ROOT.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headlessoutput.h"

namespace {

using Kind = platform::PenEvent::Kind;

int Usage() {
    std::fprintf(stderr,
                 "usage: brevant-touch QUEUE tap X Y | down X Y | move X Y | up X Y\n"
                 "  QUEUE is the panel's QM_TOUCH; QM_ROOT must be the panel's root.\n");
    return 2;
}

bool ReadNumber(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 0xFFFF) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int x = 0, y = 0;
    if (argc != 5 || !ReadNumber(argv[3], x) || !ReadNumber(argv[4], y)) return Usage();
    const std::string queue = argv[1], action = argv[2];
    bool sent = false;
    if (action == "tap")
        sent = platform::PostTap(queue, x, y);
    else if (action == "down")
        sent = platform::PostTouch(queue, {Kind::Down, x, y});
    else if (action == "move")
        sent = platform::PostTouch(queue, {Kind::Move, x, y});
    else if (action == "up")
        sent = platform::PostTouch(queue, {Kind::Up, x, y});
    else
        return Usage();
    if (!sent) {
        std::fprintf(stderr, "brevant-touch: no panel takes touches on queue \"%s\" below this QM_ROOT\n", queue.c_str());
        return 1;
    }
    return 0;
}
