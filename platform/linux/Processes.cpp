#include "platform/Processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/Text.h"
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

// The loaders that Wine runs Windows programs in.
bool IsWineLoader(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name == "wine" || name == "wine64" || name == "wine-preloader" ||
           name == "wine64-preloader";
}

bool EndsWithExe(std::string_view path) {
    return path.size() >= 4 && EqualsIgnoreCase(path.substr(path.size() - 4), ".exe");
}

// The file name at the end of a link; none when it cannot be read.
std::optional<std::string> LinkTarget(const std::string& link) {
    char target[4096];
    const ssize_t size = readlink(link.c_str(), target, sizeof target);
    if (size <= 0 || static_cast<size_t>(size) == sizeof target) {
        return std::nullopt;
    }
    return std::string(target, static_cast<size_t>(size));
}

std::string FileNameOf(std::string_view path) {
    return std::string(path.substr(path.find_last_of('/') + 1));
}

// The first pages at which Wine maps the image of a 32-bit and of a 64-bit program that
// takes the usual place: the image's headers, mapped from its first byte.
constexpr std::string_view kUsualImageHeaders[] = {"400000-401000", "140000000-140001000"};

// The file name of the program that Wine loaded into the process, whatever command line it
// was started with: the first file ending in ".exe", in address order, that the process maps
// from its first byte, as Wine maps a program's image. It is looked for first at the usual
// places of images, through the links to mapped files, and else in the list of mappings,
// which costs more to read. None for a process that runs no Wine loader, or whose image
// cannot be seen. Only the processes of Wine pay for more than one look at their executable.
std::optional<std::string> WineImageName(const std::string& folder) {
    const std::optional<std::string> loader = LinkTarget(folder + "/exe");
    if (!loader || !IsWineLoader(*loader)) {
        return std::nullopt;
    }
    for (const std::string_view headers : kUsualImageHeaders) {
        const std::optional<std::string> image =
            LinkTarget(folder + "/map_files/" + std::string(headers));
        if (image && EndsWithExe(*image)) {
            return FileNameOf(*image);
        }
    }
    FileDescriptor maps(open((folder + "/maps").c_str(), O_RDONLY | O_CLOEXEC));
    if (maps.get() < 0) {
        return std::nullopt;
    }
    std::optional<std::string> image;
    std::string pending;
    // Each line: address range, permissions, offset, device, inode, then the mapped path.
    const auto take = [&image](const std::string& line) {
        char offset[17] = {};
        int pathStart = 0;
        if (!EndsWithExe(line) ||
            std::sscanf(line.c_str(), "%*s %*s %16s %*s %*s %n", offset, &pathStart) != 1 ||
            std::string_view(offset).find_first_not_of('0') != std::string_view::npos) {
            return;
        }
        image = FileNameOf(std::string_view(line).substr(static_cast<size_t>(pathStart)));
    };
    // The kernel writes the mappings out as they are read: small reads stop it soon after
    // the image, which comes early.
    char buffer[4096];
    while (!image) {
        const ssize_t got = read(maps.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        std::string_view chunk(buffer, static_cast<size_t>(got));
        for (size_t end = chunk.find('\n'); end != std::string_view::npos && !image;
             end = chunk.find('\n')) {
            pending.append(chunk.substr(0, end));
            take(pending);
            pending.clear();
            chunk.remove_prefix(end + 1);
        }
        pending.append(chunk);
    }
    return image;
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
            // A process without a command line (a kernel thread) goes by its kernel name, a
            // Windows program under Wine by the program Wine loaded.
            if (name.empty()) {
                std::optional<std::string> comm = ReadUpToNul(folder + "/comm");
                if (!comm) {
                    continue;
                }
                if (!comm->empty() && comm->back() == '\n') {
                    comm->pop_back();
                }
                name = std::move(*comm);
            } else if (std::optional<std::string> image = WineImageName(folder)) {
                name = std::move(*image);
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
