#pragma once
#include "drivers/integradrv/sim/iscpreader.h"

namespace qmtest {

// Commands on a serial line: each starts with "!" and ends with CR, LF or EOF. Bytes before a "!"
// are line noise (CR and LF left over between commands are not counted as such); a "!" inside an
// unfinished command starts a new one; a command longer than kMaxCommand is dropped whole.
class IscpLineReader : public IscpReader {
public:
    static constexpr std::size_t kMaxCommand = 128;

    std::optional<std::string> Next() override;

private:
    void SkipToStart();
};

}  // namespace qmtest
