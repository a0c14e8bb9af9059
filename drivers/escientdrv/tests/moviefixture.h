// The fixture's house with a DVDM-100 beside the E-120, each on a simulated server of its own.
#pragma once
#include <string>
#include <vector>

#include "drivers/escientdrv/escientdvd.h"
#include "drivers/escientdrv/tests/fireballfixture.h"
#include "tests/support/discgenres.h"

namespace qmtest {

class MovieFixture : public FireballFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(movieWire.IsOpen());
        FireballFixture::SetUp();
        movie = Component<CEscientDVD>("Movies");
        ASSERT_NE(movie, nullptr);
    }
    std::string House() override {
        return R"({ "trace": true, "components": [ { "name": "Fireball", "type": 5011, "tcp": { "host": "127.0.0.1", "port": )" +
               std::to_string(wire.Port()) +
               R"( } }, { "name": "Movies", "type": 18004, "tcp": { "host": "127.0.0.1", "port": )" +
               std::to_string(movieWire.Port()) + R"( } } ] })";
    }
    std::vector<FireballServer::Command> MovieSent(int messageClass, int code) {
        auto lock = movieWire.Lock();
        return movieServer.Commands(messageClass, code);
    }
    std::vector<std::string> Genres() { return GenreNames(*movie); }
    // The scan of the movie groups done and its library in place.
    bool Scanned() {
        return PassUntil([&] { return Genres().size() == 3 && movie->NProcedures() == 0; });
    }

    FireballServer movieServer;
    DeviceWire movieWire{movieServer, DeviceWire::Transport::kTcp, 0};
    CEscientDVD* movie = nullptr;
};

}  // namespace qmtest
