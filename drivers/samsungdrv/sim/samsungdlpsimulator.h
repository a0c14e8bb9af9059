#pragma once
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A Samsung DLP display's side of its RS-232 line (19200 8N1). It takes 7-byte frames 08 22, four
// command bytes and a checksum that makes the sum of all seven 0; 00 00 00 00 toggles its power,
// 0A 00 00 i selects input i. Every frame is answered 03 0C and a status byte: F1 when taken, FF
// when its checksum was wrong (the frame is then counted and not carried out). Its answers can
// come in two pieces, wait until the test sends them, or stay away.
class SamsungDLPSimulator : public WireDevice, public AnswerStyle {
public:
    static constexpr char kTaken = '\xF1';
    static constexpr char kRefused = '\xFF';

    std::string Receive(const std::string& bytes) override;
    std::string Due() override { return Rest(); }

    // Device state; under the wire's lock.
    bool power = false;
    int input = -1;
    int badSums = 0;
    // Every frame taken, its bytes in hex ("082200000000D6").
    std::vector<std::string> commands;

private:
    std::string m_pending;
};

}  // namespace qmtest
