#pragma once

#include <cstdint>

#include "platform/Processes.h"

// Process snapshots walked one entry at a time, and the values of the running-game check.

inline constexpr uint32_t TH32CS_SNAPALL = 15;

// One process of a snapshot: 296 bytes, the executable name NUL-terminated in szExeFile.
struct PROCESSENTRY32 {
    uint32_t dwSize = 0;
    uint32_t cntUsage = 0;
    uint32_t th32ProcessID = 0;
    uint32_t th32DefaultHeapID = 0;
    uint32_t th32ModuleID = 0;
    uint32_t cntThreads = 0;
    uint32_t th32ParentProcessID = 0;
    int32_t pcPriClassBase = 0;
    uint32_t dwFlags = 0;
    char szExeFile[260] = {};
};
static_assert(sizeof(PROCESSENTRY32) == 296);

// Takes a snapshot of the processes; the handle names it until CloseHandle.
int32_t CreateToolhelp32Snapshot(platform::ProcessList& processes, uint32_t flags,
                                 uint32_t processId);
// Read the first or the next entry into the record; 0 when no entry is left (or the
// handle names no snapshot).
int32_t Process32First(int32_t snapshot, PROCESSENTRY32& entry);
int32_t Process32Next(int32_t snapshot, PROCESSENTRY32& entry);
int32_t CloseHandle(int32_t snapshot);

// Values of the running-game check; they keep their last values between checks.
extern int32_t SnapshotHandle;
extern PROCESSENTRY32 ProcessEntry;
// The search result is kept whole: cut to 16 bits it would wrap past 32,767 processes.
extern int32_t FoundIndex;
