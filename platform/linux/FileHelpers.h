#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Helpers that the Linux services share. Each reports a failure the same way (false, or an
// empty result, with errno telling why) so that the caller decides what the failure means.
namespace platform::linux_impl {

// Owns one descriptor and closes it on the way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Gives the descriptor up to the caller, who closes it.
    int Release();
    // Closes now and reports the failure that close() can bring for written data.
    bool CloseChecked();
    // Closes now when open, for a descriptor whose close cannot fail in a way that matters.
    void Reset();

private:
    int fd_;
};

// Throws the RuntimeError for the present errno.
[[noreturn]] void ThrowErrno();

// Opens a file with the open flags (for reading unless they say otherwise; with O_CREAT a
// missing file is made with the user's default mode) and gives its descriptor. The open does
// not wait, so a FIFO or a device in the file's place cannot hold the caller until another
// process reads or writes it; anything but a regular file is refused before a byte is read
// or written. Throws RuntimeError when the file cannot be opened (a missing file told apart
// from a missing folder) or is no regular file.
int OpenRegularFile(const std::string& path, int flags = O_RDONLY);

// Reads to the end, going on after interruptions, and hands each chunk to `take` as it
// comes; `take` returns false to stop reading early. False when a read fails.
bool ReadAll(int fd, const std::function<bool(std::string_view chunk)>& take);

// Makes the folder and every missing folder on its way with `mode`. True when the folder
// exists at the end; an existing file in its place fails with ENOTDIR.
bool MakeFolders(const std::string& path, mode_t mode);

// The value of a hexadecimal digit, either letter case; -1 for any other character.
int HexDigit(char c);

// The environment variable's value; empty when it is not set.
std::string Environment(const char* name);

// One of the user's folders: the variable's value when it names an absolute folder, else the
// home folder ($HOME, else the user's entry in the password database) followed by `inHome`.
std::string UserFolder(const char* variable, const std::string& inHome);

// Writes every byte, going on after short writes and interruptions; throws on failure.
void WriteAll(int fd, const char* data, size_t size);

// Makes a rename inside the folder durable as far as the system can. A failure is not
// reported: the rename has happened all the same, and the new file is in place.
void SyncFolder(const std::string& folder);

// Replaces the file `name` in `folder` (empty: the current folder) by a new file written
// beside it: `fill` writes the content into the new file's descriptor, the new file takes
// `mode` when one is given (else the user's default for new files), and it is flushed and
// renamed over the old one, the rename made durable. New files that earlier replaces of the
// same file left behind when they were cut short are removed first. A failure at any step
// up to the rename removes the new file and throws RuntimeError; the old file stays whole.
void ReplaceDurably(const std::string& folder, const std::string& name, std::optional<mode_t> mode,
                    const std::function<void(int fd)>& fill);

}  // namespace platform::linux_impl
