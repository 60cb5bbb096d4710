/*
 * Imitates the snapshot walk over platform::ProcessList: the snapshot call copies the process list
 * into a map under a new handle, the first and next calls copy one entry at a time into the
 * caller's record, and CloseHandle drops the copy.
 */
#include "installer/MMShut.h"

#include <algorithm>
#include <map>
#include <vector>

int32_t SnapshotHandle = 0;
PROCESSENTRY32 ProcessEntry;
int32_t FoundIndex = 0;

namespace {

struct Snapshot {
    std::vector<platform::ProcessInfo> processes;
    size_t next = 0;
};

// Open snapshots by handle; they live on the one user-interface thread.
std::map<int32_t, Snapshot>& Snapshots() {
    static std::map<int32_t, Snapshot> snapshots;
    return snapshots;
}

// Gives 0 unless the handle is open and dwSize is 296; first rewinds the cursor, and past the last
// entry every call gives 0.
int32_t ReadEntry(int32_t snapshot, PROCESSENTRY32& entry, bool first) {
    const auto found = Snapshots().find(snapshot);
    if (found == Snapshots().end() || entry.dwSize != sizeof(PROCESSENTRY32)) {
        return 0;
    }
    Snapshot& taken = found->second;
    if (first) {
        taken.next = 0;
    }
    if (taken.next >= taken.processes.size()) {
        return 0;
    }
    const platform::ProcessInfo& process = taken.processes[taken.next++];
    entry.th32ProcessID = process.id;
    // The name is cut to 259 bytes so the NUL still fits.
    const size_t length = std::min(process.exeName.size(), sizeof entry.szExeFile - 1);
    std::copy_n(process.exeName.begin(), length, entry.szExeFile);
    entry.szExeFile[length] = '\0';
    return 1;
}

}  // namespace

int32_t CreateToolhelp32Snapshot(platform::ProcessList& processes, uint32_t /*flags*/,
                                 uint32_t /*processId*/) {
    // The first handle is 0x104, then 0x108; flags and processId change nothing.
    static int32_t nextHandle = 0x100;
    nextHandle += 4;
    Snapshots()[nextHandle] = Snapshot{processes.Snapshot(), 0};
    return nextHandle;
}

int32_t Process32First(int32_t snapshot, PROCESSENTRY32& entry) {
    return ReadEntry(snapshot, entry, true);
}

int32_t Process32Next(int32_t snapshot, PROCESSENTRY32& entry) {
    return ReadEntry(snapshot, entry, false);
}

int32_t CloseHandle(int32_t snapshot) {
    // A second close of the same handle gives 0.
    return Snapshots().erase(snapshot) ? 1 : 0;
}
