// A native stand-in for the programs that the shell starts: it records, one a line, its
// working folder, where its output goes, WINEPREFIX, and its arguments ($0 first) in the
// file named by RECORD_FILE, written beside and renamed so that a reader sees all or nothing.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("RECORD_FILE");
    if (record == nullptr) {
        return 2;
    }
    const char* prefix = std::getenv("WINEPREFIX");
    std::error_code ignored;
    const std::string part = std::string(record) + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << std::filesystem::current_path().string() << '\n'
            << std::filesystem::read_symlink("/proc/self/fd/1", ignored).string() << '\n'
            << (prefix != nullptr ? prefix : "") << '\n';
        for (int i = 0; i < argc; ++i) {
            out << argv[i] << '\n';
        }
        if (!out.flush()) {
            return 1;
        }
    }
    return std::rename(part.c_str(), record) == 0 ? 0 : 1;
}
