/*
 * Lists running processes from /proc. Snapshot takes every all-digit entry name as a process id
 * and sorts the ids. For each id it reads "cmdline" and "comm" and names the process through
 * ExeNameFrom, which prefers the last path part of the first argument and falls back to the
 * kernel's name.
 */
#include "platform/Processes.h"

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

namespace platform {

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reading to the end sets the fail bit, so only the bad bit marks a real read error.
    if (file.bad()) {
        return std::nullopt;
    }
    return content;
}

// Arguments are separated by NUL bytes. For "a\0b\0" the loop yields "a" and "b", and the trailing
// NUL adds no empty argument. Empty content yields no arguments.
std::vector<std::string> SplitArguments(const std::string& cmdline) {
    std::vector<std::string> argv;
    size_t start = 0;
    while (start < cmdline.size()) {
        size_t end = cmdline.find('\0', start);
        if (end == std::string::npos) {
            end = cmdline.size();
        }
        argv.push_back(cmdline.substr(start, end - start));
        start = end + 1;
    }
    return argv;
}

// Reads the processes from /proc, in the order of their ids.
class ProcFsProcessList : public ProcessList {
public:
    std::vector<ProcessInfo> Snapshot() override {
        std::vector<uint32_t> ids;
        if (DIR* dir = opendir("/proc")) {
            while (const dirent* entry = readdir(dir)) {
                const std::string_view name = entry->d_name;
                uint32_t id = 0;
                const auto [end, error] =
                    std::from_chars(name.data(), name.data() + name.size(), id);
                // The whole name must parse, so "self" and "1a" are rejected, and so is a number
                // too large for uint32_t.
                if (error == std::errc() && end == name.data() + name.size()) {
                    ids.push_back(id);
                }
            }
            closedir(dir);
        }
        // readdir gives no defined order, so the ids are sorted here.
        std::sort(ids.begin(), ids.end());
        std::vector<ProcessInfo> processes;
        for (const uint32_t id : ids) {
            const std::string folder = "/proc/" + std::to_string(id);
            // A process that ends meanwhile leaves nothing to read and is skipped.
            const std::optional<std::string> cmdline = ReadWholeFile(folder + "/cmdline");
            std::optional<std::string> comm = ReadWholeFile(folder + "/comm");
            if (!cmdline || !comm) {
                continue;
            }
            // The kernel ends comm with a line break.
            if (!comm->empty() && comm->back() == '\n') {
                comm->pop_back();
            }
            processes.push_back({ExeNameFrom(SplitArguments(*cmdline), *comm), id});
        }
        return processes;
    }
};

}  // namespace

std::unique_ptr<ProcessList> SystemProcessList() {
    return std::make_unique<ProcFsProcessList>();
}

std::string ExeNameFrom(const std::vector<std::string>& argv, const std::string& kernelName) {
    if (argv.empty() || argv.front().empty()) {
        return kernelName;
    }
    const std::string& first = argv.front();
    // When there is no separator, npos + 1 wraps to 0 and the whole argument is kept.
    // "C:\games\run.exe" gives "run.exe". An argument ending in a separator gives an empty name,
    // so the kernel name is used.
    const std::string name = first.substr(first.find_last_of("/\\") + 1);
    return name.empty() ? kernelName : name;
}

}  // namespace platform
