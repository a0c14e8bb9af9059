// Documents of the SMS3 media server as the simulated server frames them: count replies, a
// status document, and nested items.
#include <string>

#include "drivers/russounddrv/sim/sms3server.h"
#include "fuzz/seeds.h"

void WriteSMS3Seeds(const std::filesystem::path& root) {
    using qmtest::SMS3Server;
    SMS3Server server;
    const std::string counts = server.Receive(
        "<Event><Command>sendquery</Command><Type>searchall</Type><quantity>0</quantity></Event>\x17"
        "<Event><Command>sendquery</Command><Type>themes</Type><quantity>0</quantity></Event>\x17");
    WriteSeed(root, "russounddrv_sms3", "counts", "\x07" + counts);
    WriteSeed(root, "russounddrv_sms3", "status", "\x3f" + SMS3Server::Status(1, "Playing") + SMS3Server::Status(2, "Paused"));
    WriteSeed(root, "russounddrv_sms3", "items",
              "\x10" + SMS3Server::Frame("<QueryData><Type>searchartists</Type><TotalEntries>2</TotalEntries>"
                                         "<Item0><Artist>A &amp; B</Artist><IdArtist>4</IdArtist></Item0>"
                                         "<Item1><Artist>C</Artist><IdArtist>9</IdArtist></Item1></QueryData>"));
}
