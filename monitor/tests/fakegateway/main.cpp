// Plays the gateway for the watchdog's tests, as the file "mode" in its working folder says at
// each question: "answer" answers it, "silent" does not, "busy" reports busy at every 60th
// question instead; "exit" at the start ends it at once. Each start is one line with its process
// id in "starts"; "questions" holds how many questions it has handled, written after its reply.
// It ends by itself once its root folder is gone.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/namedmutex.h"
#include "platform/rootfolder.h"
#include "platform/threadmessage.h"

std::string Mode() {
    std::string mode;
    std::ifstream("mode") >> mode;
    return mode;
}

int main() {
    platform::NamedMutex mutex("GatewayMutex");
    if (!mutex.Lock(100)) return -1;
    platform::ThreadMessageQueue queue;
    std::ofstream("starts", std::ios::app) << ::getpid() << "\n";
    if (Mode() == "exit") return 0;

    long questions = 0;
    while (std::filesystem::exists(platform::RootFolder())) {
        platform::ThreadMessage message;
        if (!queue.WaitForMessage(200) || !queue.Take(message) || message.message != 0x401) continue;
        const int asker = static_cast<int>(message.wParam);
        ++questions;
        const std::string mode = Mode();
        if (mode == "answer") platform::PostToThread(asker, {0x401, 0, 0});
        if (mode == "busy" && questions % 60 == 0) platform::PostToThread(asker, {0x405, 0, 0});
        std::ofstream("questions.tmp", std::ios::trunc) << questions << "\n";
        std::filesystem::rename("questions.tmp", "questions");
    }
    return 0;
}
