// An Escient Fireball music server's side of its TCP control link: it reads the controller's ESCX
// lines, acknowledges each command (or refuses it) and answers it from a small library of groups,
// titles and tracks, pushes its own play status and library changes, and names picture addresses
// on its own web server. Every command is logged.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

class FireballServer : public WireDevice {
public:
    struct Track {
        std::string name;
        int seconds = 200;
    };
    struct Title {
        std::string name;  // "Artist - Album" in the music group
        std::vector<Track> tracks;
    };
    struct Group {
        std::string name;
        std::vector<Title> titles;
    };
    // One command as it came: class, code and the fields' texts.
    struct Command {
        int messageClass = 0;
        int code = 0;
        std::vector<std::string> fields;
    };

    // A library of two artists (three albums), a playlists group, the all-tracks group, two
    // radio groups of stations and the movie groups (types 5 and 6) of a movie server; its
    // pictures on a web server at the loopback address.
    FireballServer();

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    void Disconnected() override { m_input.clear(); }

    // One message of the protocol, as the server writes it.
    static std::string Message(int messageClass, int code, const std::vector<std::string>& fields = {});
    // A play status: state (1 playing, 2 stopped, 3 paused), source (0 none of the library),
    // artist, album, track and seconds played.
    static std::string PlayStatus(int state, int source, const std::string& artist, const std::string& album,
                                  const std::string& track, int elapsed);
    // A movie server's play status: the state and the disc's name in field 3.
    static std::string MovieStatus(int state, const std::string& disc);

    std::map<int, std::vector<Group>> groups;
    // Every command, oldest first, and those of one class and code.
    std::vector<Command> log;
    std::vector<Command> Commands(int messageClass, int code) const;
    // The server's behaviour: a refusal code (1, 2 to 1, 11) for every command (0: none) or for
    // those of one class (0: all), no
    // acknowledgement at all, a line that is not ESCX before each answer, answers held until
    // Release, and the play mode it reports.
    int refuseCode = 0;
    int refuseClass = 0;
    bool leaveOutAck = false;
    bool noiseFirst = false;
    bool late = false;
    int playMode = 1;
    // The held answers go out now.
    void Release() { m_bRelease = true; }
    FakeHttpServer& Pictures() { return *m_pictures; }
    // The address the server names for a title's picture (on its own web server unless changed).
    std::string pictureHost;
    std::string PictureAddress(int group, int title) const;
    static std::string PictureBytes(int group, int title);

private:
    std::string Answer(const Command& command);
    std::string Reply(const Command& command);
    const Group* FindGroup(const Command& command, std::size_t field) const;

    std::string m_input;
    std::string m_held;
    bool m_bRelease = false;
    std::unique_ptr<FakeHttpServer> m_pictures;
};

}  // namespace qmtest
