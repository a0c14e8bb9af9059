// Lines of the Nuvo controller (the first byte picks the model and the chunk size) and of the
// T2 tuner box.
#include <string>

#include "fuzz/seeds.h"

void WriteNuvoSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "nuvodrv_lines", "gc",
              "\x45#Z1,ON,SRC2,VOL40,DND0\r#ZCFG1,BASS+08,TREB-04,BALC\r#ZCFG3,ENABLE1,NAME\"Den\",SLAVETO1,GROUP2\r"
              "#Z2,MUTE\r#Z05SLAVETO2,SRC6\r#Z2,SNEXT\r#Z2,SPLAYPAUS\r#ALLOFF\r#VER\"NV-I8G\"\r");
    WriteSeed(root, "nuvodrv_lines", "menu",
              "\x4b#Z19MENU,0x100,0,0,21,0,0,20,\"Music\"\r#Z19MENUITEM,0x1,2,0,\"One\"\r"
              "#Z19MENUITEM,0x2,4,0,\"Two\"\r#Z19DISPLINE2,\"Now\"\r#ZCFG19,BASS+18,TREB-18\r#S1DISPLINE1,\"x\"\r"
              "#Z18MENU,0x7,0,0,1,0,0,1,\"T\"\r#Z18MENUITEM,0x1,0,0,\"A\"\r");
    WriteSeed(root, "nuvodrv_lines", "twodigit",
              "\x03#Z01PWRON,SRC2,GRP0,VOL-39\r#Z01OR0,BASS-08,TREB+04\r#Z02PWROFF,SRC1,GRP1,VOLMT\r");
    WriteSeed(root, "nuvodrv_lines", "concerto",
              "\x25#Z3,PWRON,SRC2,VOL-39,G1\r#Z04PWRON,SRC3,VOL-78,G1\r#Z04BASS+00,TREB+00\r");
    WriteSeed(root, "nuvodrv_t2", "tuners",
              "#T'A'ON,XM007,\"Deep Tracks\"\r#T'A'DISP\"Art\xe9st\"\r#T'B'ON,SR25\r#T'B'CHAN\"Chan\"\r"
              "#T'B'ARTIST\"A\"\r#T'B'TITLE\"T\"\r#T'B'ON,FM97.10\r#T'B'ON,AM1010\r#T'A'RDSRT\"x\"\r#OFF\r");
}
