#include "utilities/MString.h"

#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "forms/Messages.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "utilities/PlatformText.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The pieces of the line between the delimiters; an empty delimiter leaves the line whole.
std::vector<std::string> SplitFields(const std::string& line, std::string_view delimiter) {
    if (delimiter.empty()) {
        return {line};
    }
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end = line.find(delimiter); end != std::string::npos;
         end = line.find(delimiter, start)) {
        fields.push_back(line.substr(start, end - start));
        start = end + delimiter.size();
    }
    fields.push_back(line.substr(start));
    return fields;
}

// The pieces of the text between line ends; an empty text has no lines at all.
std::vector<std::string> SplitLines(const std::string& text) {
    return text.empty() ? std::vector<std::string>{} : SplitFields(text, kLineEnd);
}

// Answers as the platform's short-name query does: the short form and a NUL go into the
// buffer when they fit in the length given, and the result is the form's length; when they
// do not fit the buffer stays as it was and the result is the size needed, NUL included; a
// path without a short form leaves the buffer alone and gives 0.
size_t QueryShortForm(const std::string& path, std::string& buffer, size_t length) {
    const std::optional<std::string> form = platform::ShortForm(path);
    if (!form) {
        return 0;
    }
    if (form->size() + 1 > length) {
        return form->size() + 1;
    }
    buffer.replace(0, form->size() + 1, form->c_str(), form->size() + 1);
    return form->size();
}

// The array starts with the upper bound 50 and grows, keeping its elements, to the new
// index plus 50 whenever an index passes the upper bound.
constexpr size_t kFirstUpperBound = 50;
constexpr size_t kGrowthMargin = 50;

void PutName(std::vector<std::string>& names, size_t index, std::string name) {
    if (index >= names.size()) {
        names.resize(index + kGrowthMargin + 1);
    }
    names[index] = std::move(name);
}

}  // namespace

int32_t FindListItem(forms::Control& control, std::string& text, int16_t exact, int32_t start) {
    const bool listBox = control.Kind() == forms::ControlKind::ListBox;
    const bool whole = exact == -1;
    uint32_t message = 0;
    if (listBox) {
        message = whole ? forms::kLbFindStringExact : forms::kLbFindString;
    } else {
        message = whole ? forms::kCbFindStringExact : forms::kCbFindString;
    }
    const intptr_t handle = control.hWnd();
    return static_cast<int32_t>(SendTextMessage(handle, message, start, text));
}

// Only a regular file is read or written: a FIFO or a device in its place holds nobody.
std::string ReadTextFile(const std::string& path) {
    try {
        const std::vector<uint8_t> bytes =
            platform::ReadRegularFile(path, std::numeric_limits<size_t>::max());
        return platform::FromSystemCodePage(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        return {};
    }
}

void WriteTextFile(const std::string& text, const std::string& path, int16_t append) {
    platform::WriteRegularFile(path, platform::ToSystemCodePage(text) + std::string(kLineEnd),
                               append != 0);
}

void FileToList(forms::ListBox& list, const std::string& path) {
    for (std::string& line : SplitLines(ReadTextFile(path))) {
        if (!line.empty()) {
            list.AddItem(std::move(line));
        }
    }
}

void FileToListAll(forms::ListBox& list, const std::string& path) {
    for (std::string& line : SplitLines(ReadTextFile(path))) {
        list.AddItem(std::move(line));
    }
}

// A file with no line left (empty, missing or only empty lines) gives an empty table.
Table ReadTable(const std::string& path, const std::string& delimiter) {
    Table table;
    for (const std::string& line : SplitLines(ReadTextFile(path))) {
        if (!line.empty() && line.find('\0') == std::string::npos) {
            table.push_back(SplitFields(line, delimiter));
        }
    }
    return table;
}

// A short form that does not fit the 164 characters handed to the platform gives the empty
// text rather than a whole buffer with the form cut short.
std::string ShortPath(std::string& path) {
    constexpr size_t kBufferLength = 164;
    std::string buffer(kBufferLength + 1, '\0');
    const size_t length = QueryShortForm(path, buffer, kBufferLength);
    return length < kBufferLength ? buffer.substr(0, length) : std::string();
}

// A buffer that the platform left without a NUL (no short form, or one that does not fit)
// gives the empty text, not the buffer's blanks.
std::string ShortPathName(std::string path) {
    constexpr size_t kMaxPath = 260;
    std::string buffer(kMaxPath, ' ');
    QueryShortForm(path, buffer, kMaxPath);
    const size_t end = buffer.find('\0');
    return end == std::string::npos ? std::string() : buffer.substr(0, end);
}

NameArray DirFiles(const std::string& pattern, int32_t mask) {
    NameArray names(kFirstUpperBound + 1);
    size_t count = 0;
    for (std::string& name : platform::ListEntries(pattern, static_cast<uint32_t>(mask))) {
        PutName(names, ++count, std::move(name));
    }
    names.resize(count + 1);
    return names;
}

NameArray DirFolders(const std::string& folder, int32_t mask, int16_t fullPath) {
    NameArray names(kFirstUpperBound + 1);
    size_t count = 0;
    std::string copy = folder;
    // On POSIX a folder text ending in "/" needs no second separator either.
    if (!platform::EndsWithSeparator(copy)) {
        copy += '\\';
    }
    const uint32_t listingMask = static_cast<uint32_t>(mask) | platform::kAttrDirectory;
    for (std::string& name : platform::ListEntries(copy + "*.*", listingMask)) {
        if (name == "." || name == "..") {
            continue;
        }
        const uint32_t word = platform::ReadAttributes(copy + name);
        if (word == platform::kInvalidAttributes) {
            // The failure value has every bit set; it must not pass for a folder.
            throw platform::FileNotFoundError();
        }
        if ((word & platform::kAttrDirectory) == 0) {
            continue;
        }
        PutName(names, ++count, fullPath != 0 ? copy + name : std::move(name));
    }
    names.resize(count + 1);
    return names;
}
