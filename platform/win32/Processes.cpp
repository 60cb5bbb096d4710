#include "platform/Processes.h"

// Toolhelp's declarations come after windows.h's.
// clang-format off
#include "platform/win32/Win32.h"
#include <tlhelp32.h>
// clang-format on

#include "platform/win32/WideText.h"

namespace platform {

namespace {

// Walks a Toolhelp snapshot of the processes and closes it at the end of the walk.
class ToolhelpProcessList : public ProcessList {
public:
    std::vector<ProcessInfo> Snapshot() override {
        std::vector<ProcessInfo> processes;
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE) {
            return processes;
        }
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more;
             more = Process32NextW(snapshot, &entry)) {
            processes.push_back({win32::Utf8(entry.szExeFile), entry.th32ProcessID});
        }
        CloseHandle(snapshot);
        return processes;
    }
};

}  // namespace

std::unique_ptr<ProcessList> SystemProcessList() {
    return std::make_unique<ToolhelpProcessList>();
}

}  // namespace platform
