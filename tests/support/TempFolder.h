#pragma once

#ifdef _WIN32
#include <filesystem>
#include <random>
#include <system_error>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/Paths.h"

// The path of a UTF-8 text for the C++ library: on Windows every character as it is, where
// the library's own conversion would take the system code page.
#ifdef _WIN32
inline std::filesystem::path PathOf(const std::string& text) {
    return std::u8string(text.begin(), text.end());
}
#else
inline const std::string& PathOf(const std::string& text) {
    return text;
}
#endif

// A new empty folder for one test, removed with everything in it when the test ends. Tests
// may take write or read permission away from what they create inside; removal gives it back.
class TempFolder {
public:
    TempFolder() {
#ifdef _WIN32
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                                    ("vandrel-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) {
                const std::u8string text = candidate.u8string();
                path_.assign(text.begin(), text.end());
            }
        }
        if (path_.empty()) {
            throw std::runtime_error("cannot create a temporary folder");
        }
#else
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") +
                              "/vandrel-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
#endif
    }
    ~TempFolder() {
        RemoveTree(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const {
        return path_;
    }
    // The path of a name inside the folder, joined with the platform's separator.
    std::string operator/(const std::string& name) const {
        return path_ + platform::kSeparator + name;
    }

private:
#ifdef _WIN32
    // Read-only entries are made writable first: the system deletes no read-only file.
    static void RemoveTree(const std::string& text) {
        const std::filesystem::path path = PathOf(text);
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, error);
        }
        std::filesystem::remove_all(path, error);
    }
#else
    static void RemoveTree(const std::string& path) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            chmod(path.c_str(), 0700);
            if (DIR* dir = opendir(path.c_str())) {
                while (const dirent* entry = readdir(dir)) {
                    const std::string name = entry->d_name;
                    if (name != "." && name != "..") {
                        RemoveTree(path + "/" + name);
                    }
                }
                closedir(dir);
            }
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    }
#endif

    std::string path_;
};
