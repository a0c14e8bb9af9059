#include "drivers/escientdrv/sim/fireballserver.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "tests/support/picturesim/picturesim.h"

namespace qmtest {

namespace {

std::string Digits(int n, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, n);
    return text;
}

int Number(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? std::atoi(fields[i].c_str()) : -1;
}

// The controller's line read from its header and length-prefixed fields; false when it is not one.
bool ParseCommand(const std::string& line, FireballServer::Command* command) {
    if (line.size() < 11 || line.compare(0, 4, "ESCX") != 0) return false;
    command->messageClass = std::atoi(line.substr(4, 2).c_str());
    command->code = std::atoi(line.substr(6, 2).c_str());
    const int count = std::atoi(line.substr(8, 3).c_str());
    std::size_t at = 11;
    for (int i = 0; i < count; ++i) {
        if (at + 4 > line.size()) return false;
        const std::size_t length = static_cast<std::size_t>(std::atoi(line.substr(at, 4).c_str()));
        at += 4;
        if (at + length > line.size()) return false;
        command->fields.push_back(line.substr(at, length));
        at += length;
    }
    return true;
}

}  // namespace

FireballServer::FireballServer() : m_pictures(std::make_unique<FakeHttpServer>(1)) {
    pictureHost = m_pictures->Address();
    Group music{"MUSIC", {{"Abba - Arrival", {{"Dancing Queen", 230}, {"Money, Money, Money", 185}}},
                          {"Abba - Waterloo", {{"Waterloo", 170}}},
                          {"Beatles - Abbey Road", {{"Come Together", 259}, {"Something", 182}, {"Octopus's Garden", 170}}}}};
    Group playlists{"PLAYLISTS", {{"Road Trip", {{"Waterloo - Abba", 170}, {"Something - Beatles", 182}}},
                                  {"Party - Mix", {{"Dancing Queen - Abba", 230}}}}};
    groups[1] = {music, playlists};
    Group all{"ALL TRACKS", {}};
    for (const Title& title : music.titles)
        for (const Track& track : title.tracks)
            all.titles.push_back({title.name.substr(0, title.name.find(" - ")) + " - " + track.name, {track}});
    groups[91] = {all};
    groups[3] = {{"Jazz", {{"Jazz FM", {}}}}, {"News", {{"World Service", {}}, {"Talk Radio", {}}}}};
    // The movie server's two group lists: its genres of films, then its collections.
    groups[5] = {{"Action", {{"Die Hard", {}}, {"Speed", {}}}}, {"Comedy", {{"Airplane", {}}}}};
    groups[6] = {{"Kids", {{"Cars", {}}}}};
    m_pictures->Answer([](const std::string& request) -> std::optional<FakeHttpServer::Reply> {
        int group = 0, title = 0;
        if (std::sscanf(request.c_str(), "GET /art/%d/%d.jpg", &group, &title) != 2) return std::nullopt;
        const std::string body = PictureBytes(group, title);
        FakeHttpServer::Reply reply;
        reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\n\r\n" + body;
        reply.close = true;
        return reply;
    });
}

std::string FireballServer::Message(int messageClass, int code, const std::vector<std::string>& fields) {
    std::string line = "ESCX" + Digits(messageClass, 2) + Digits(code, 2) + Digits(static_cast<int>(fields.size()), 3);
    for (const std::string& field : fields) line += Digits(static_cast<int>(field.size()), 4) + field;
    return line + "\r";
}

std::string FireballServer::PlayStatus(int state, int source, const std::string& artist, const std::string& album,
                                       const std::string& track, int elapsed) {
    return Message(2, 4, {std::to_string(state), std::to_string(source), artist, album, track, std::to_string(elapsed)});
}

std::string FireballServer::MovieStatus(int state, const std::string& disc) {
    return Message(2, 4, {std::to_string(state), "0", "", disc});
}

std::string FireballServer::PictureAddress(int group, int title) const {
    return "http://" + pictureHost + "/art/" + std::to_string(group) + "/" + std::to_string(title) + ".jpg";
}

std::string FireballServer::PictureBytes(int group, int title) {
    return qmtest::CoverPicture("picture " + std::to_string(group) + "/" + std::to_string(title));
}

std::vector<FireballServer::Command> FireballServer::Commands(int messageClass, int code) const {
    std::vector<Command> found;
    for (const Command& command : log)
        if (command.messageClass == messageClass && command.code == code) found.push_back(command);
    return found;
}

std::string FireballServer::Receive(const std::string& bytes) {
    m_input += bytes;
    std::string out;
    for (std::size_t end = m_input.find('\r'); end != std::string::npos; end = m_input.find('\r')) {
        const std::string line = m_input.substr(0, end);
        m_input.erase(0, end + 1);
        Command command;
        if (!ParseCommand(line, &command)) continue;
        log.push_back(command);
        out += Answer(command);
    }
    if (!late) return out;
    m_held += out;
    return {};
}

std::string FireballServer::Due() {
    if (!m_bRelease) return {};
    m_bRelease = false;
    return std::exchange(m_held, {});
}

std::string FireballServer::Answer(const Command& command) {
    std::string out = noiseFirst ? "HELLO FROM THE FIREBALL\r" : "";
    if (refuseCode && (!refuseClass || command.messageClass == refuseClass)) return out + Message(1, refuseCode);
    if (command.messageClass == 70 && command.code == 4) playMode = Number(command.fields, 0);
    if (!leaveOutAck) out += Message(1, 1);
    return out + Reply(command);
}

const FireballServer::Group* FireballServer::FindGroup(const Command& command, std::size_t field) const {
    const auto list = groups.find(Number(command.fields, 0));
    const int id = Number(command.fields, field);
    if (list == groups.end() || id < 1 || id > static_cast<int>(list->second.size())) return nullptr;
    return &list->second[static_cast<std::size_t>(id - 1)];
}

std::string FireballServer::Reply(const Command& command) {
    const std::vector<std::string>& f = command.fields;
    std::vector<std::string> fields;
    if (command.messageClass == 20 && command.code == 1) {
        const auto list = groups.find(Number(f, 0));
        fields.push_back(std::to_string(list == groups.end() ? 0 : list->second.size()));
    } else if (command.messageClass == 20 && command.code == 2) {
        const auto list = groups.find(Number(f, 0));
        for (int i = Number(f, 1); list != groups.end() && i >= 1 && i <= Number(f, 2) &&
                                   i <= static_cast<int>(list->second.size());
             ++i) {
            const Group& group = list->second[static_cast<std::size_t>(i - 1)];
            fields.push_back(std::to_string(group.titles.size()));
            fields.push_back(group.name);
        }
    } else if (command.messageClass == 20 && command.code == 3) {
        const Group* group = FindGroup(command, 1);
        for (int i = Number(f, 2); group && i >= 1 && i <= Number(f, 3) && i <= static_cast<int>(group->titles.size()); ++i) {
            const Title& title = group->titles[static_cast<std::size_t>(i - 1)];
            fields.push_back(std::to_string(title.tracks.size()));
            fields.push_back(title.name);
        }
    } else if (command.messageClass == 20 && command.code == 4) {
        const Group* group = FindGroup(command, 1);
        const int t = Number(f, 2);
        if (group && t >= 1 && t <= static_cast<int>(group->titles.size())) {
            const Title& title = group->titles[static_cast<std::size_t>(t - 1)];
            for (int i = Number(f, 3); i >= 1 && i <= Number(f, 4) && i <= static_cast<int>(title.tracks.size()); ++i) {
                const Track& track = title.tracks[static_cast<std::size_t>(i - 1)];
                fields.insert(fields.end(), {track.name, "Genre", "Composer", std::to_string(track.seconds)});
            }
        }
    } else if (command.messageClass == 20 && command.code == 8) {
        fields.push_back(PictureAddress(Number(f, 1), Number(f, 2)));
    } else if (command.messageClass == 50 && command.code == 2) {
        fields.push_back(std::to_string(playMode));
    } else {
        return {};
    }
    return Message(command.messageClass, command.code, fields);
}

}  // namespace qmtest
