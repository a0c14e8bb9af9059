// The Toshiba cameras' answers as their simulator gives them: the administrator page, the login
// answer and a part of the sound stream.
#include <string>

#include "drivers/toshibacamdrv/sim/toshibacamerasimulator.h"
#include "fuzz/seeds.h"

void WriteToshibaCamSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "toshibacamdrv_answers", "admin", "HTTP/1.0 200 OK\r\n\r\n<html><script>var n = \"id0AE3AF=\";</script></html>");
    WriteSeed(root, "toshibacamdrv_answers", "login",
              "HTTP/1.0 200 OK\r\n\r\n<html><script>\r\ndocument.cookie = \"admsesid0AE3AF=S1D2E3\";\r\n</script></html>");
    WriteSeed(root, "toshibacamdrv_answers", "wave",
              "_getstream.cgi...\r\nContent-Type: audio/wav\r\n\r\n" + qmtest::ToshibaCameraSimulator::Wave({100, -100, 2000, -2000}));
}
