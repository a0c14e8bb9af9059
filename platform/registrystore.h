#pragma once
#include <functional>

#include "platform/registryfile.h"

// The registry of HKEY_LOCAL_MACHINE: the text file QM_ROOT/registry.txt. Readers take it whole;
// a writer changes it under the lock QM_ROOT/registry.lock and replaces it atomically (a
// temporary file, then rename), so two programs writing at once lose nothing and a reader never
// sees half a file.
namespace platform {

RegistryFile LoadRegistry();

// Applies change to the present content and writes the result; nothing is written when change
// answers false. False also when the file cannot be written.
bool UpdateRegistry(const std::function<bool(RegistryFile&)>& change);

// The original platform's flush of the registry to storage. Every write here is on the disk
// already; the flush makes the folder entry of the last rename durable too, and is counted, so
// that a test can tell whether a program flushed.
bool FlushRegistry();
int RegistryFlushCount();

}  // namespace platform
