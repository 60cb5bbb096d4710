#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Error numbers that callers pass on with their description.
inline constexpr int kErrInvalidCall = 5;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrNoSuchElement = 340;
inline constexpr int kErrInvalidPropertyValue = 380;
inline constexpr int kErrInvalidPropertyIndex = 381;
inline constexpr int kErrNoSuchProperty = 438;
inline constexpr int kErrInvalidPicture = 481;

// A failure that a routine hands on to its caller: a number and a description.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

// The common errors with their standard descriptions.
inline RuntimeError InvalidCallError() {
    return {kErrInvalidCall, "Invalid procedure call or argument"};
}
inline RuntimeError FileNotFoundError() {
    return {kErrFileNotFound, "File not found"};
}
inline RuntimeError PathNotFoundError() {
    return {kErrPathNotFound, "Path not found"};
}
inline RuntimeError PermissionDeniedError() {
    return {kErrPermissionDenied, "Permission denied"};
}
inline RuntimeError NoSuchElementError(int index) {
    return {kErrNoSuchElement,
            "Control array element '" + std::to_string(index) + "' doesn't exist"};
}
inline RuntimeError InvalidPropertyValueError() {
    return {kErrInvalidPropertyValue, "Invalid property value"};
}
inline RuntimeError InvalidPropertyIndexError() {
    return {kErrInvalidPropertyIndex, "Invalid property array index"};
}
inline RuntimeError NoSuchPropertyError() {
    return {kErrNoSuchProperty, "Object doesn't support this property or method"};
}
inline RuntimeError InvalidPictureError() {
    return {kErrInvalidPicture, "Invalid picture"};
}
// A file that a routine refuses to read: anything but a regular file, or one too large.
inline RuntimeError NotARegularFileError(const std::string& name) {
    return {kErrPathFileAccess, name + " is not a regular file"};
}
inline RuntimeError FileTooLargeError(const std::string& name) {
    return {kErrPathFileAccess, name + " is too large"};
}

// Builds the error for a failed system call from errno, keeping the errno text as description.
RuntimeError ErrorFromErrno(int err);
// The same for a failed call on the path (either form), telling the missing entries apart as
// the platform does: a path whose folder is missing gives 76 "Path not found", a missing file
// in a folder that exists 53 "File not found".
RuntimeError ErrorFromErrno(int err, std::string_view path);

// Runs one statement and swallows its failure, so that the caller's next statement runs.
template <class Statement>
void ResumeNext(Statement&& statement) {
    try {
        statement();
    } catch (const std::exception&) {
    }
}

}  // namespace platform
