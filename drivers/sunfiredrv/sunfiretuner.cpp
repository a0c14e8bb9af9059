#include "drivers/sunfiredrv/sunfiretuner.h"

#include <cstring>

#include "drivers/sunfiredrv/sunfiretext.h"

namespace {
// Values below this are FM in MHz x 10; from it on, AM in kHz x 10.
constexpr int kFirstAMValue = 2000;
}  // namespace

CSunfireTuner::~CSunfireTuner() = default;

int CSunfireTuner::TunerFM(CAudioZone*) {
    if (!IsOn()) return 0;
    Queue("TUNFM", 0);
    Queue("TUNST", 1);
    return 1;
}

int CSunfireTuner::TunerAM(CAudioZone*) {
    if (!IsOn()) return 0;
    Queue("TUNAM", 0);
    Queue("TUNST", 1);
    return 1;
}

int CSunfireTuner::SeekUp(CAudioZone*) {
    if (IsOn()) Queue("SCNUP", 0);
    return 0;
}

int CSunfireTuner::SeekDown(CAudioZone*) {
    if (IsOn()) Queue("SCNDN", 0);
    return 0;
}

// The receiver tunes AM in kHz and FM in 10 kHz steps.
int CSunfireTuner::TuneTo(int value, int, CAudioZone*) {
    if (!IsOn()) return 0;
    const int device = value < kFirstAMValue ? value * 10 : value / 10;
    Queue(sunfire::Formatted("TUNAB%05d", device).c_str(), 1);
    return 1;
}

void CSunfireTuner::ParseTunerReply(const char* message, int length) {
    if (!message || length < 2 || message[0] != '*') return;
    const char* b = message + 1;
    const int n = length - 1;
    if (n < 10 || std::strncmp(b, "TUN", 3) != 0 || !sunfire::IsDigitAt(b, n, 5)) return;
    const int number = sunfire::DecimalAt(b, n, 5);
    if (b[3] == 'F') {
        Trace(". Tuner: FM %.1f", number * 0.01);
        SetStatus(kStatusFM, number / 10);
    } else if (b[3] == 'A') {
        Trace(". Tuner: AM %d", number);
        SetStatus(kStatusAM, number * 10);
    }
}
