#pragma once
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "tests/support/recordingtuner.h"

namespace pk7test {

using qmtest::FakeTuner;
using qmtest::ListenTo;

}  // namespace pk7test
