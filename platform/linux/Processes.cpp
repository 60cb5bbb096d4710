#include "platform/Processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/linux/FileHelpers.h"
#include "platform/linux/LinuxServices.h"

namespace platform {

using namespace linux_impl;

namespace {

// Reads a /proc file up to its first NUL (the whole file when it has none); none when it
// cannot be read, as when its process has ended meanwhile.
std::optional<std::string> ReadUpToNul(const std::string& path) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return std::nullopt;
    }
    std::string content;
    const bool read = ReadAll(file.get(), [&content](std::string_view chunk) {
        const size_t nul = chunk.find('\0');
        content.append(chunk.substr(0, nul));
        return nul == std::string_view::npos;
    });
    if (!read) {
        return std::nullopt;
    }
    return content;
}

// Reads the processes from a /proc folder, in the order of their ids.
class ProcFsProcessList : public ProcessList {
public:
    explicit ProcFsProcessList(std::string root) : root_(std::move(root)) {}

    std::vector<ProcessInfo> Snapshot() override {
        std::vector<uint32_t> ids;
        if (DIR* dir = opendir(root_.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string_view name = entry->d_name;
                uint32_t id = 0;
                const auto [end, error] =
                    std::from_chars(name.data(), name.data() + name.size(), id);
                if (error == std::errc() && end == name.data() + name.size()) {
                    ids.push_back(id);
                }
            }
            closedir(dir);
        }
        std::sort(ids.begin(), ids.end());
        std::vector<ProcessInfo> processes;
        for (const uint32_t id : ids) {
            const std::string folder = root_ + "/" + std::to_string(id);
            // A process that ends meanwhile leaves nothing to read and is skipped.
            const std::optional<std::string> first = ReadUpToNul(folder + "/cmdline");
            if (!first) {
                continue;
            }
            std::string name = ExeNameFrom({*first}, "");
            if (name.empty()) {
                std::optional<std::string> comm = ReadUpToNul(folder + "/comm");
                if (!comm) {
                    continue;
                }
                if (!comm->empty() && comm->back() == '\n') {
                    comm->pop_back();
                }
                name = std::move(*comm);
            }
            processes.push_back({std::move(name), id});
        }
        return processes;
    }

private:
    std::string root_;
};

}  // namespace

std::unique_ptr<ProcessList> SystemProcessList(std::string procRoot) {
    return std::make_unique<ProcFsProcessList>(std::move(procRoot));
}

std::unique_ptr<ProcessList> SystemProcessList() {
    return SystemProcessList("/proc");
}

std::string ExeNameFrom(const std::vector<std::string>& argv, const std::string& kernelName) {
    if (argv.empty() || argv.front().empty()) {
        return kernelName;
    }
    const std::string& first = argv.front();
    const std::string name = first.substr(first.find_last_of("/\\") + 1);
    return name.empty() ? kernelName : name;
}

}  // namespace platform
