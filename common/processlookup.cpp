#include "common/processlookup.h"

#include <vector>

#include "common/widetext.h"
#include "platform/processsnapshot.h"

int FindProcess(const CQMString& exeName, int& processId) {
    std::vector<platform::ProcessEntry> processes;
    if (!platform::SnapshotProcesses(processes)) return 0;
    std::u16string wanted = WideText(exeName);
    for (const auto& process : processes) {
        if (process.exeFile == wanted) {
            processId = process.processId;
            return 1;
        }
    }
    return 0;
}

int FindThread(int processId, int& threadId) {
    std::vector<platform::ThreadEntry> threads;
    if (!platform::SnapshotThreads(threads)) return 0;
    for (const auto& thread : threads) {
        if (thread.ownerProcessId == processId) {
            threadId = thread.threadId;
            return 1;
        }
    }
    return 0;
}
