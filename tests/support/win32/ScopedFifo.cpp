#include "platform/win32/Win32.h"

#include <string>

#include "TestSupport.h"

// The pipe lies in the system's pipe folder, named after the file; each opening takes one of
// its instances, and there are instances for a few.
ScopedFifo::ScopedFifo(std::string path)
    : path_("\\\\.\\pipe\\vandrel-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            path.substr(path.find_last_of("/\\") + 1)) {
    constexpr int kInstances = 8;
    for (int i = 0; i < kInstances; ++i) {
        const HANDLE server =
            CreateNamedPipeA(path_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                             PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
        if (server == INVALID_HANDLE_VALUE) {
            LetGo();
            throw std::runtime_error("cannot make the pipe " + path_);
        }
        servers_.push_back(server);
    }
}

ScopedFifo::~ScopedFifo() {
    LetGo();
}

// Once the pipe is gone, its clients' reads and writes fail and nobody can open it.
void ScopedFifo::LetGo() {
    for (void* server : servers_) {
        CloseHandle(server);
    }
    servers_.clear();
}
