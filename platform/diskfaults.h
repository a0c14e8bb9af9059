#pragma once

// Faults of the disk layer, for the tests that show every stored file surviving a failing
// write. The steps of replacing a file each ask here first; a test plans one fault at a time.
namespace platform {

enum class DiskStep {
    Write,   // bytes handed to the file (a buffered file's flush is one)
    Close,   // the close of a file written to, where the system reports deferred write errors
    Sync,    // the file's bytes down to the disk
    Rename,  // the finished file put in place of the old one
};

enum class DiskFault {
    Fail,  // the step fails as a full or broken disk would (EIO)
    Stop,  // the process ends at the step, before it happens, as on a power cut
};

// The nth call of the step from now (1 is the next) meets the fault; the counts restart.
void PlanDiskFault(DiskStep step, int nth, DiskFault fault = DiskFault::Fail);
// No fault planned; the counts restart.
void ClearDiskFaults();
// The calls of the step since the last plan or clear.
int DiskStepCount(DiskStep step);

// Asked by the disk layer before each step: false when the step must fail (errno is then EIO).
bool DiskStepAllowed(DiskStep step);

}  // namespace platform
