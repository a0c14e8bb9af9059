#pragma once
#include <memory>

#include "drivers/korbixdrv/ukoqmpage.h"

// The keypad's page of that kind, or null for a kind without one.
std::unique_ptr<CUKOQMPage> CreateKeypadPage(CUKOQM& keypad, CUKOQMPage::Kind kind, int argument);
