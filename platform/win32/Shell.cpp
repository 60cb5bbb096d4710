#include "platform/Shell.h"

#include "platform/win32/ShellFunctions.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Errors.h"

namespace platform {

namespace {

// The system error code that a shell result code stands for; the codes up to 11 are system
// codes already.
DWORD SystemCodeOf(INT_PTR result) {
    switch (result) {
        case SE_ERR_SHARE:
            return ERROR_SHARING_VIOLATION;
        case SE_ERR_ASSOCINCOMPLETE:
        case SE_ERR_NOASSOC:
            return ERROR_NO_ASSOCIATION;
        case SE_ERR_DDETIMEOUT:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDEBUSY:
            return ERROR_DDE_FAIL;
        case SE_ERR_DLLNOTFOUND:
            return ERROR_DLL_NOT_FOUND;
        default:
            return result > 0 ? static_cast<DWORD>(result) : ERROR_OUTOFMEMORY;
    }
}

// The system's own shell: programs, documents, folders and addresses all start through it.
class Win32Shell : public Shell {
public:
    void Execute(const ShellRequest& request) override {
        const std::wstring verb = win32::Wide(request.verb.value_or(""));
        const std::wstring file = win32::Wide(request.file);
        const std::wstring parameters = win32::Wide(request.parameters.value_or(""));
        const std::wstring folder = win32::Wide(request.folder);
        const win32::Shell32& shell = win32::Shell32Functions();
        const win32::Ole32& ole = win32::Ole32Functions();
        // The shell may hand the request to COM objects, which want COM on this thread.
        const HRESULT com =
            ole.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        SetLastError(ERROR_SUCCESS);
        const auto result = reinterpret_cast<INT_PTR>(shell.ShellExecuteW(
            reinterpret_cast<HWND>(request.owner), request.verb ? verb.c_str() : nullptr,
            file.c_str(), request.parameters ? parameters.c_str() : nullptr,
            folder.empty() ? nullptr : folder.c_str(), request.show));
        const DWORD error = GetLastError();
        if (SUCCEEDED(com)) {
            ole.CoUninitialize();
        }
        // Above 32 the request started; below, the result is an error code of its own kind,
        // and the last error, when set, says more.
        if (result <= 32) {
            throw win32::ErrorFromSystemCode(error != ERROR_SUCCESS ? error : SystemCodeOf(result),
                                             request.file);
        }
    }
};

}  // namespace

std::unique_ptr<Shell> SystemShell() {
    return std::make_unique<Win32Shell>();
}

}  // namespace platform
