// Panel command lines and version files.
#include "fuzz/seeds.h"

// Writes three command lines and one version text as seeds; the last command line has a name of
// 1100 characters, far longer than the others.
void WriteStartupOptionsSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "startupoptions", "local", std::string("/NAME:My House /IP:192.168.0.5 /PORT:8080 /WNDDX:800 /WNDDY:600"));
    WriteSeed(root, "startupoptions", "remote", std::string("/R /USER:ann /PASS:secret /SOCKET:12 /EXIT"));
    WriteSeed(root, "startupoptions", "version", std::string("Build 7\r\n\r\nQuillmont SDK Version 5.2"));
    WriteSeed(root, "startupoptions", "long", "/NAME:" + std::string(1100, 'x'));
}
