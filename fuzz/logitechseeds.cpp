// Datagrams of a SliMP3 player, each led by its length byte: hellos, discoveries, acknowledgements,
// the decoder's acknowledgement, remote keys of both remotes, and a datagram too long; and the MP3
// frames the core feeds it.
#include <string>

#include "fuzz/seeds.h"

namespace {

std::string Packet(char type, std::initializer_list<std::pair<int, int>> bytes) {
    std::string packet(18, '\0');
    packet[0] = type;
    for (auto [at, value] : bytes) packet[static_cast<std::size_t>(at)] = static_cast<char>(value);
    return packet;
}

// A message of a SlimProto player: opcode, 4-byte big-endian length, body.
// A POST to the JSON port, its Content-Length the body's.
std::string Post(const std::string& body) {
    return "POST /cometd HTTP/1.1\r\nContent-Type: text/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Message(const std::string& opcode, const std::string& body) {
    std::string message = opcode;
    for (int shift = 24; shift >= 0; shift -= 8) message += static_cast<char>(body.size() >> shift);
    return message + body;
}

}  // namespace

void WriteLogitechSeeds(const std::filesystem::path& root) {
    const std::string target = "logitechdrv_slimp3";
    WriteSeed(root, target, "hello", LengthLedPieces({Packet('h', {{2, 1}}), Packet('2', {})}));
    WriteSeed(root, target, "discovery", LengthLedPieces({Packet('d', {}), Packet('2', {}), Packet('a', {{7, 0x10}, {11, 1}})}));
    WriteSeed(root, target, "keys", LengthLedPieces({Packet('i', {{10, 0x40}, {11, 0xBF}}), Packet('i', {{10, 0xC0}, {11, 36}}),
                                                     Packet('i', {{10, 0x80}, {11, 0x7F}}), Packet('i', {{10, 0x04}, {11, 0xFB}})}));
    WriteSeed(root, target, "odd", LengthLedPieces({Packet('a', {{6, 0xFF}, {7, 0xFF}}), std::string(40, 'm'), Packet('Z', {})}));

    const std::string identity("\x04\x03\x00\x04\x20\x12\x34\x56", 8);
    WriteSeed(root, "logitechdrv_hello", "hello", Message("HELO", identity + std::string(16, '\xA0')));
    WriteSeed(root, "logitechdrv_hello", "short", Message("HELO", identity.substr(0, 3)));
    WriteSeed(root, "logitechdrv_hello", "long", std::string("HELO\x00\x00\x02\x01", 8) + identity);
    WriteSeed(root, "logitechdrv_hello", "other", Message("STAT", identity));
    const std::string key = std::string("\0\0\0\0\0\x20", 6) + std::string("\x00\x00\x10\xEF", 4);
    WriteSeed(root, "logitechdrv_slimproto", "keys",
              Message("IR  ", key) + Message("IR  ", std::string("\0\0\0\0\0\x20\x00\x00\x40\xBF", 10)) + Message("IR  ", "\x01"));
    WriteSeed(root, "logitechdrv_slimproto", "status", Message("STAT", "STMt" + std::string(32, '\0')) + Message("BYE!", "\0") + Message("RESP", "HTTP/1.0 200 OK"));
    WriteSeed(root, "logitechdrv_slimproto", "odd",
              Message("ZZZZ", std::string(100, 'z')) + Message("HELO", identity) + std::string("STAT\x00\x00\x08\x00", 8));
    WriteSeed(root, "logitechdrv_slimproto", "cut", std::string("IR  \x00\x00\x00\x0A\x00", 9));

    // The network music service: menu pages (entries back to back, a heading, a search, a cut
    // tag) and its other answers.
    const std::string page = "HTTP/1.1 200 OK\r\nCache-Control: 30\r\nSet-Cookie: sid=1; path=/\r\n\r\n<opml><body>";
    WriteSeed(root, "logitechdrv_opml", "page",
              page + R"(<outline text="Genres" type="link" URL="http://h/api/g"/><outline text="Rock"><outline text="A &amp; B" )"
                     R"(type="audio" url="/api/t?trackId=1" duration="200" image="http://h/i.jpg" /></outline>)"
                     R"(<outline text="Find" type="search" url="/api/s?q={QUERY}" /><outline text="S" url="/api/x?stationToken=T1" />)"
                     "</body></opml>");
    WriteSeed(root, "logitechdrv_opml", "cut", page + R"(<outline text="Half" url="/api/h")");
    WriteSeed(root, "logitechdrv_netreplies", "login", "HTTP/1.1 302 Found\r\nSet-Cookie: sid=4F; Path=/\r\n\r\n");
    WriteSeed(root, "logitechdrv_netreplies", "media", R"({"mediaUrl":"10.0.0.9/media/t.mp3","format":"MP3","secs":["210"]})");
    WriteSeed(root, "logitechdrv_netreplies", "art", R"({"track":{"albumArt":"http://a/b.jpg","name":"x"}})");

    // MP3 frames (MPEG-1 layer III at 128 kbit/s, MPEG-2 layer III at 64, layer II, layer I), read
    // in pieces of 7 bytes, with noise between them.
    std::string frames(1, '\x06');
    for (const std::string& header : {std::string("\xFF\xFB\x92\x00", 4), std::string("\xFF\xF3\x84\x00", 4),
                                      std::string("\xFF\xFD\x90\x00", 4), std::string("\xFF\xFF\x90\x00", 4)})
        frames += "\x12\xFF" + header + std::string(600, '\x55');
    WriteSeed(root, "mp3frame", "frames", frames);

    // The touch interface: a handshake and connect, data requests naming the client's own stream
    // (its id is the fuzz target's tick count, 1000), and bodies the server must refuse.
    const std::string handshake = R"([{"channel":"/meta/handshake","MAC":"00:04:20:aa:bb:cc"},{"channel":"/meta/connect","clientId":"1000"}])";
    const std::string request = R"([{"id":7,"data":{"request":["00:04:20:aa:bb:cc",["status","-",1,"menu:menu","subscribe:10","seq_no:3"]],)"
                                R"("response":"/1000/slim/playerstatus"},"channel":"/slim/request"}])";
    const std::string others = R"([{"id":"8","data":{"request":["",["serverstatus",0,50]],"response":"/1000/slim/serverstatus"},"channel":"/slim/request"},)"
                               R"({"id":9,"data":{"request":["",["menustatus"]],"response":"/1000/x"}},{"channel":"/meta/reconnect"},)"
                               R"({"channel":"/meta/subscribe","subscription":"/slim/date"},{"data":{"request":[],"response":"/"}}])";
    WriteSeed(root, "logitechdrv_json", "session", Post(handshake) + Post(request) + Post(others));
    WriteSeed(root, "logitechdrv_json", "split", Post(handshake).substr(0, 40));
    WriteSeed(root, "logitechdrv_json", "notjson", Post("[{\"channel\":") + Post("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]"));
    WriteSeed(root, "logitechdrv_json", "badlength", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n[]");
}
