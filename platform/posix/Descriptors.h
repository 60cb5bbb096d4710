#pragma once

#include <cstddef>
#include <string>

// File-descriptor helpers that the POSIX services share.
namespace platform::posix {

// Owns one descriptor and closes it on the way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the failure that close() can bring for written data.
    bool CloseChecked();

private:
    int fd_;
};

// Throws the RuntimeError for the present errno.
[[noreturn]] void ThrowErrno();

// Writes every byte, going on after short writes and interruptions; throws on failure.
void WriteAll(int fd, const char* data, size_t size);

// Makes a rename inside the folder durable. A folder that cannot be opened for reading
// cannot be synced; the rename has happened all the same.
void SyncFolder(const std::string& folder);

}  // namespace platform::posix
