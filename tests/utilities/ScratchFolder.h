#pragma once

#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "utilities-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error(
                "mkdtemp", std::error_code(errno, std::generic_category()));
        }
        root_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder itself, without a final separator.
    std::string Root() const { return root_.string(); }
    // A path inside the folder; the name may name subfolders with "/".
    std::string Path(const std::string& name) const { return (root_ / name).string(); }

    // Writes the bytes to a file inside the folder, creating its folders, and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = root_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(root_ / name);
        return Path(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(root_ / name); }

    // Whether the folder's file system keeps user extended attributes, where the hidden and
    // system attributes live.
    bool KeepsExtendedAttributes() const {
        const std::string probe = Write(".xattr-probe", "");
        const bool kept = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
        std::filesystem::remove(probe);
        return kept;
    }

private:
    std::filesystem::path root_;
};
