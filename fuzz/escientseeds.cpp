// Lines of the Escient Fireball server as its simulator writes them: acknowledgements, group,
// title and track pages, a picture address, play statuses and library changes.
#include <string>

#include "drivers/escientdrv/sim/fireballserver.h"
#include "fuzz/seeds.h"

void WriteEscientSeeds(const std::filesystem::path& root) {
    using qmtest::FireballServer;
    FireballServer server;
    std::string all;
    int n = 0;
    for (const std::string& command :
         {FireballServer::Message(20, 1, {"01"}), FireballServer::Message(20, 2, {"01", "0001", "0002"}),
          FireballServer::Message(20, 3, {"01", "0001", "0001", "0003"}),
          FireballServer::Message(20, 4, {"01", "0001", "0003", "0001", "0003", "02"}),
          FireballServer::Message(20, 8, {"01", "0001", "0003", "0003"}), FireballServer::Message(50, 2)}) {
        const std::string answer = server.Receive(command);
        WriteSeed(root, "escientdrv_lines", "reply" + std::to_string(n++), answer);
        all += answer;
    }
    WriteSeed(root, "escientdrv_lines", "status", FireballServer::PlayStatus(1, 1, "Beatles", "Abbey Road", "Something", 91));
    WriteSeed(root, "escientdrv_lines", "changes", FireballServer::Message(2, 1, {"POWER ON"}) + FireballServer::Message(2, 7));
    WriteSeed(root, "escientdrv_lines", "all", all);
}
