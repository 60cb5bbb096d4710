#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// File helpers that the POSIX services share.
namespace platform::linux_impl {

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

// Replaces the file `name` in `folder` (empty: the current folder) by a new file written
// beside it: `fill` writes the content into the new file's descriptor, the new file takes
// `mode` when one is given (else the user's default for new files), and it is flushed and
// renamed over the old one, the rename made durable. A failure at any step removes the new
// file and throws RuntimeError; the old file stays whole.
void ReplaceDurably(const std::string& folder, const std::string& name, std::optional<mode_t> mode,
                    const std::function<void(int fd)>& fill);

}  // namespace platform::linux_impl
