#include "platform/Instance.h"

#include <cstdio>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Services.h"

namespace platform {

namespace {

// Holds a named mutex. The system closes the handle when the process ends, however it
// ends, and the mutex goes with its last handle.
class MutexGuard : public InstanceGuard {
public:
    explicit MutexGuard(const std::string& name) : name_(win32::Wide(name)) {}
    ~MutexGuard() override {
        if (mutex_ != nullptr) {
            CloseHandle(mutex_);
        }
    }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

    bool AnotherInstanceRunning() override {
        if (mutex_ != nullptr) {
            return false;
        }
        const HANDLE mutex = CreateMutexW(nullptr, FALSE, name_.c_str());
        const DWORD error = GetLastError();
        if (mutex == nullptr) {
            // A mutex of that name that this process may not open belongs to a running
            // instance; without any mutex there is no way to tell, and running unguarded
            // beats refusing to run.
            return error == ERROR_ACCESS_DENIED;
        }
        if (error == ERROR_ALREADY_EXISTS) {
            CloseHandle(mutex);
            return true;
        }
        mutex_ = mutex;
        return false;
    }

private:
    std::wstring name_;
    HANDLE mutex_ = nullptr;
};

}  // namespace

std::unique_ptr<InstanceGuard> SystemInstanceGuard(std::string mutexName) {
    return std::make_unique<MutexGuard>(mutexName);
}

std::unique_ptr<InstanceGuard> SystemInstanceGuard() {
    return SystemInstanceGuard("Local\\Vandrel FIFA 11 camera installer");
}

std::string ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t last = path.find_last_of(L"\\/");
    return win32::Utf8(last == std::wstring::npos ? std::wstring() : path.substr(0, last));
}

[[noreturn]] void EndProcessNow() {
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), 0);
    // TerminateProcess on the own process does not return; the compiler cannot know that.
    ExitProcess(0);
}

}  // namespace platform
