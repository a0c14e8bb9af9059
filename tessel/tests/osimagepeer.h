#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/servedfile.h"
#include "tests/support/wirerecord.h"

// The controller's side of the panel's OS image step in the tests.
namespace tesseltest {

// 8118 is answered with the image whole when it carries the headless screen's class (800 x 480),
// the PXA310 panel's platform code, the request protocol and the wanted version; any other
// request gets an answer that holds no file.
inline void ServeOsImage(qmtest::FakeController& controller, const std::string& image) {
    controller.OnRequest(8118, [image](const qmtest::WireRecord& request) {
        CQMMSG expected(request.senderId, 8118);
        for (int item : {2, 12, 369}) expected.PutInt(item);
        expected.PutString(CQMString("6.0.10"));
        qmtest::WireRecord answer{request.senderId, 8131, {}};
        if (request.data != qmtest::WireRecord::From(expected).data) return std::vector<qmtest::WireRecord>{answer};
        qmtest::AppendInt32(answer.data, static_cast<std::int32_t>(image.size()));
        answer.data.insert(answer.data.end(), image.begin(), image.end());
        while (answer.data.size() % 4) answer.data.push_back(0);
        return std::vector<qmtest::WireRecord>{answer};
    });
}

// 8116 is answered with the program in chunks.
inline void ServeOsUpdater(qmtest::FakeController& controller, std::vector<std::uint8_t> program) {
    qmtest::ServeChunkedFile(controller, 8116, std::move(program));
}

}  // namespace tesseltest
