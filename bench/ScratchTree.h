#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

// A new folder for one benchmark run, under $TMPDIR (else /tmp), removed with everything in it
// at the end. /tmp must sit on a disk for the durable-write measures to mean anything.
class ScratchTree {
public:
    ScratchTree() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") +
                              "/vandrel-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder");
        }
        path_ = pattern;
    }
    ~ScratchTree() { Remove(path_); }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void MakeFolder(const std::string& path) {
        if (mkdir(path.c_str(), 0755) != 0) {
            throw std::runtime_error("cannot create " + path);
        }
    }

    // Writes the bytes to the file and flushes them to the disk, so that a measure starts
    // with nothing of the setup left to write back.
    static void WriteDurably(const std::string& path, std::string_view bytes) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            throw std::runtime_error("cannot write " + path);
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
            if (written <= 0) {
                close(fd);
                throw std::runtime_error("cannot write " + path);
            }
            done += static_cast<size_t>(written);
        }
        const bool synced = fsync(fd) == 0;
        if (close(fd) != 0 || !synced) {
            throw std::runtime_error("cannot flush " + path);
        }
    }

private:
    static void Remove(const std::string& path) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            return;
        }
        if (!S_ISDIR(info.st_mode)) {
            unlink(path.c_str());
            return;
        }
        if (DIR* dir = opendir(path.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    Remove(path + "/" + name);
                }
            }
            closedir(dir);
        }
        rmdir(path.c_str());
    }

    std::string path_;
};
