#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Bits of a file's attribute word.
inline constexpr uint32_t kAttrReadOnly = 1;
inline constexpr uint32_t kAttrHidden = 2;
inline constexpr uint32_t kAttrSystem = 4;
inline constexpr uint32_t kAttrDirectory = 16;
inline constexpr uint32_t kAttrArchive = 32;
inline constexpr uint32_t kAttrNormal = 128;
inline constexpr uint32_t kInvalidAttributes = 0xFFFFFFFFu;

// The attribute word of a file or folder, or kInvalidAttributes when it cannot be read.
uint32_t ReadAttributes(std::string_view path);
// Gives a file the attributes of the word (128: none); false when the platform refuses.
bool WriteAttributes(std::string_view path, uint32_t word);

// Names of the entries that match the pattern (a path whose last component may hold
// wildcards), in the file system's order. An entry comes only when each of its hidden,
// system and folder bits is also set in the mask. A folder that does not exist gives no
// names; other failures throw RuntimeError.
std::vector<std::string> ListEntries(std::string_view pattern, uint32_t mask);

// The existence test: the path is not empty and a listing of exactly that path with the
// default mask finds an entry (neither hidden, nor system, nor a folder). Errors count as
// missing. A name without wildcards is asked of the system first, so the cost does not grow
// with the folder; a folder's entries are read only to find the name in another letter case.
bool FileExists(std::string_view path);

// Copies the whole source over the target. The target is replaced atomically (written
// beside it, flushed, renamed over it), so a failure leaves the old target whole.
// Throws RuntimeError with the reason on failure, also for a read-only target.
void CopyFileOver(std::string_view source, std::string_view target);

// The whole content of a regular file of at most maxSize bytes. The open never waits, so a
// FIFO or a device in the file's place cannot hold the caller, and no more than maxSize
// bytes are ever read. Throws RuntimeError when the file cannot be opened or read, and 75
// for anything that is no regular file or holds more than maxSize bytes.
std::vector<uint8_t> ReadRegularFile(std::string_view path, size_t maxSize);

// Writes the bytes into a regular file: after its content when appending, else in place of
// it; a missing file is created. The open never waits, and anything but a regular file (a
// FIFO, a device, a pipe) is refused with 75 before a byte goes to it. Throws RuntimeError
// with the failure's number and description.
void WriteRegularFile(std::string_view path, std::string_view bytes, bool append);

// Creates the folder and every missing folder above it; true when it exists afterwards. The
// owner window (0: none) owns any window that the system shows about it.
bool CreateFolderTree(intptr_t owner, std::string_view path);

// Whether a change made through the path stays inside the folder: true for a path that is no
// symbolic link, and for a link whose target, every link followed, lies inside the folder
// (its own links followed too); false for a link that leads elsewhere or nowhere.
bool StaysInside(std::string_view path, std::string_view folder);

// Deletes every file that matches the pattern (letter case ignored); the number deleted.
int DeleteMatching(std::string_view pattern);

// The short form of an existing path; none for a missing path.
std::optional<std::string> ShortForm(std::string_view path);

}  // namespace platform
