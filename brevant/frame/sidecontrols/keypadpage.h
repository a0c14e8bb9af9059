#pragma once
#include <array>
#include <cstdint>

#include "common/qmstring.h"

class CQMMSG;

// One page of a device keypad's button names as the controller sends it (4635): the keypad's
// button count, the first row the page fills and up to six names.
struct CKeypadPage {
    static constexpr int kRows = 6;

    std::int32_t count = 0;
    std::int32_t firstRow = 0;
    // A name the record does not hold reads as empty.
    std::array<CQMString, kRows> texts;
};

// 0 when the record is too short for the count, the first row and the unused int.
int ReadKeypadPage(CQMMSG* record, CKeypadPage* page);
