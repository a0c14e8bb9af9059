#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The VPL-VW100's network side (TCP port 53484): frames 02 0A, the community (four characters),
// the request (00 set, 01 get), the item, the data length and the data. A frame with another
// community than the projector's, or an item it does not know, gets an error response (00 and an
// error code); a set gets a success response without data, a get one with the item's value (the
// text item: the model name). A frame cut by a dropped connection is forgotten.
class SonyVW100NetSimulator : public WireDevice {
public:
    std::string Receive(const std::string& bytes) override;
    void Disconnected() override { m_pending.clear(); }

    // Device state; under the wire's lock.
    std::string community = "SONY";
    int power = 0;
    int input = 0;
    int pictureMode = 0;
    std::string modelName = "VPL-VW100";
    bool answering = true;

    struct Request {
        std::string community;
        std::uint8_t kind;
        std::uint16_t item;
        std::vector<std::uint8_t> data;
    };
    // Every whole frame taken, in order.
    std::vector<Request> requests;
    int Count(std::uint8_t kind, std::uint16_t item) const;

    static std::string Response(const std::string& community, std::uint8_t result, std::uint16_t item,
                                const std::string& data);

private:
    std::string Answer(const Request& request);

    std::string m_pending;
};

}  // namespace qmtest
