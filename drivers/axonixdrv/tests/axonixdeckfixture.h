// The Axonix link with the components of two decks on the simulated server: deck 1 a MediaDeck 2
// (player "P1"), deck 3 a MediaDeck 3,4, each with its audio and movie component and its own
// remote-control page. The server's library has one artist with two tracks of 4 s and a film in
// each of two genres.
#pragma once
#include <string>
#include <vector>

#include "drivers/axonixdrv/axonixaudio.h"
#include "drivers/axonixdrv/axonixdvd.h"
#include "drivers/axonixdrv/axonixtrack.h"
#include "drivers/axonixdrv/tests/axonixfixture.h"
#include "tests/support/mp3tone.h"
#include "varkel/audio/audioserver.h"

namespace qmtest {

class AxonixDeckFixture : public AxonixFixture {
protected:
    void SetUp() override {
        AxonixFixture::SetUp();
        ASSERT_TRUE(server.AddDeck(1));
        ASSERT_TRUE(server.AddDeck(3));
        for (const char* title : {"One", "Two"})
            root.WriteFile(std::string(kMusic) + "/Ada/First/" + title + ".mp3", qmtest::Tone(4));
        server.players = {{"P1", "Den.1"}};
        server.artists = {{"Ada", {{"First",
                                    {{"M:\\Media\\Music\\Ada\\First\\One.mp3", "501", "One"},
                                     {"M:\\Media\\Music\\Ada\\First\\Two.mp3", "502", "Two"}}}}}};
        server.genres = {"Drama", "Comedy"};
        server.films = {{"12", "Heat", "Drama", "http://127.0.0.50/covers/12.jpg"},
                        {"-7", "Solo", "Comedy", "http://127.0.0.50/covers/7.jpg"}};
        server.pictures = {{"/covers/12.jpg", "\xFF\xD8 heat \xFF\xD9"}};
        components = R"([ { "name": "Music 1", "type": 5016, "link": "Axonix", "address": 1 },
                          { "name": "Movies 1", "type": 18012, "link": "Axonix", "address": 1 },
                          { "name": "Music 3", "type": 5020, "link": "Axonix", "address": 3 },
                          { "name": "Movies 3", "type": 18014, "link": "Axonix", "address": 3 } ])";
        ASSERT_TRUE(Load());
        ASSERT_TRUE(Scanned());
        Advance(CAxonixInterface::kDiscoveryMs + 1);
        ASSERT_TRUE(PassUntil([&] { return link->NDecks() == 2; }));
    }

    template <typename T>
    T& Component(const char* name) {
        return *dynamic_cast<T*>(system->ComponentByName(name));
    }
    CAxonixAudio& Music(int deck) { return Component<CAxonixAudio>(deck == 1 ? "Music 1" : "Music 3"); }
    CAxonixDVD& Movies(int deck) { return Component<CAxonixDVD>(deck == 1 ? "Movies 1" : "Movies 3"); }

    // The play list of the deck's music holds both tracks; the first plays.
    void PlayList(int deck) {
        CMP3Source& source = Music(deck).MP3Source();
        source.AppendItem(0, 0, 0);
        source.AppendItem(0, 0, 1);
        source.PlaylistCommand(5008);
    }
    int Percent(int deck) {
        int percent = -1;
        Music(deck).MP3Source().UseCurrentFile([&](CAudioFile* file) { percent = file ? file->PlayPercent() : -1; });
        return percent;
    }
    bool KeysAre(int deck, const std::vector<std::string>& keys) {
        return PassUntil([&] { return server.Keys(deck) == keys; });
    }
    static std::string Play(const std::string& query) { return "GET /remote.php?com=playmedia&" + query + " HTTP/1.1"; }
};

}  // namespace qmtest
