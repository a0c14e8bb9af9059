// The Enviracom interface's lines for the line target, as the thermostats' reports come.
#include "fuzz/seeds.h"

void WriteEnviracomSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "honeywelldrv_lines", "fan", std::string("M 22C0 05 R 02 C8 00 2D\r\n"));
    WriteSeed(root, "honeywelldrv_lines", "reports",
              std::string("[Enviracom]\r\nM 12C0 01 R 04 16 00 00 00 C1\r\nM 2330 01 R 08 08 AE 00 0A 6F 00 00 00 D9\r\n"
                          "M 3110 01 R 03 00 00 11 32\r\nnoise M 22D0 00 R 03 01 00 00 F0\r\nM 1290 00"));
}
