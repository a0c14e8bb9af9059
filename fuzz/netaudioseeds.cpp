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
}
