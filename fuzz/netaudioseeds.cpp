// The internet audio services' web answer headers and a radio directory's XML.
#include "fuzz/seeds.h"

void WriteNetAudioSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "netaudiodrv_httpheader", "ok", std::string("HTTP/1.0 200 OK\r\nContent-Length: 12\r\n\r\nbody"));
    WriteSeed(root, "netaudiodrv_httpheader", "notfound", std::string("HTTP/1.1 404 Not Found\r\nServer: x\r\n\r\n"));
    WriteSeed(root, "netaudiodrv_httpheader", "nolength", std::string("ICY 200 OK\r\nicy-name: Jazz\r\n\r\n"));
    WriteSeed(root, "netaudiodrv_xmltext", "stations",
              std::string("<?xml version=\"1.0\"?>\n<stationlist>\n <station name=\"Jazz &amp; Blues\" id=\"1234\" br=\"128\"/>\n"
                          " <genre>Caf\xC3\xA9 &lt;Lounge&gt; &apos;n&apos; &quot;Soul&quot;</genre>\n</stationlist>\n"));
    WriteSeed(root, "netaudiodrv_shoutcast", "genres",
              std::string("{\"response\":{\"statusCode\":200,\"data\":{\"genrelist\":{\"genre\":[{\"id\":\"10\",\"name\":"
                          "\"R&amp;B\"},{\"id\":21,\"name\":\"House\"}]}}}}"));
    WriteSeed(root, "netaudiodrv_shoutcast", "stations",
              std::string("<stationlist><tunein base=\"/sbin/tunein-station.pls\"/>\n<station name=\"Jungle &amp; Breaks - "
                          "SHOUTcast.com member\" mt=\"audio/mpeg\" id=\"501\" br=\"128\"/>\n<station name=\"No id\"/>"));
    // A 64-byte metadata interval and reads of 98 bytes: frame headers, a title block, an empty
    // block and garbage; then a playlist file.
    std::string stream("\x01\x01");
    const std::string frame = std::string("\xFF\xFB\x90\xC4", 4) + std::string(413, '\x55');
    stream += frame.substr(0, 64) + std::string("\x02StreamTitle='A - B';\0\0\0\0\0\0\0\0\0\0\0", 33) + frame.substr(64, 64) +
              std::string(1, '\0') + frame.substr(128) + "junk" + frame + frame + frame + frame + frame;
    WriteSeed(root, "netaudiodrv_icystream", "stream", stream);
    WriteSeed(root, "netaudiodrv_icystream", "playlist",
              std::string("\x01\x01[playlist]\r\nNumberOfEntries=2\r\nFile1=http://10.0.0.1:8000/live\r\nFile2=10.0.0.2\nVersion=2\r\n"));
}
