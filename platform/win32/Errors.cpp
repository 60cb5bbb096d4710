/*
 * Turns Windows system error codes into RuntimeError. ErrorFromSystemCode picks an error number
 * for the code, and SystemMessage supplies the text. That text comes from FormatMessageA with its
 * inserts left raw, has its line break and trailing dots cut, and is converted from the ANSI code
 * page. FillInserts then puts the subject in place of each insert.
 */
#include <string>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Errors.h"

namespace platform {

namespace {

// The message with its inserts (%1, %2!s!, ...) filled with the subject, or with "the file"
// when there is none: the system's texts leave them to the caller.
std::string FillInserts(const std::string& message, const std::string& subject) {
    std::string filled;
    for (size_t i = 0; i < message.size(); ++i) {
        // Only a percent sign followed by a digit from 1 to 9 starts an insert; "%0" and "%%" are
        // copied as they are.
        const bool insert = message[i] == '%' && i + 1 < message.size() && message[i + 1] >= '1' &&
                            message[i + 1] <= '9';
        if (!insert) {
            filled += message[i];
            continue;
        }
        ++i;
        // Further digits belong to the same insert, as in "%12".
        while (i + 1 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '9') {
            ++i;
        }
        // A format such as "!s!" is skipped up to its closing '!'. When that '!' is missing, the
        // rest of the message is dropped.
        if (i + 1 < message.size() && message[i + 1] == '!') {
            const size_t end = message.find('!', i + 2);
            i = end == std::string::npos ? message.size() - 1 : end;
        }
        if (!subject.empty()) {
            filled += subject;
        } else {
            // An insert at the very start gets the capital, so "%1 is in use" becomes "The file is
            // in use".
            filled += filled.empty() ? "The file" : "the file";
        }
    }
    return filled;
}

// The system's message for the code, in UTF-8 and without its closing line break.
std::string SystemMessage(uint32_t code, const std::string& subject) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        return "System error " + std::to_string(code);
    }
    std::string message(buffer, length);
    LocalFree(buffer);
    // Trailing spaces and periods go along with CR and LF.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return FillInserts(FromSystemCodePage(message), subject);
}

}  // namespace

namespace win32 {

RuntimeError ErrorFromSystemCode(uint32_t code, const std::string& subject) {
    // Any code not listed below maps to kErrPathFileAccess.
    int number = kErrPathFileAccess;
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_NAME:
            number = kErrFileNotFound;
            break;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            number = kErrPathNotFound;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            number = kErrPermissionDenied;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
            number = kErrDiskFull;
            break;
        default:
            break;
    }
    return RuntimeError(number, SystemMessage(code, subject));
}

void ThrowLastError() {
    throw ErrorFromSystemCode(GetLastError());
}

}  // namespace win32

}  // namespace platform
