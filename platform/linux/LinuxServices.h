#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Instance.h"
#include "platform/Processes.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

// The Linux services with the places they use named, for the tests to point elsewhere. The
// neutral factories use the defaults given here.
namespace platform {

// The processes read from a /proc folder (by default "/proc"), each named as ExeNameFrom
// names it, except that a process that runs a Wine loader goes by the file name of the
// program image that Wine loaded into it, whatever command line it shows.
std::unique_ptr<ProcessList> SystemProcessList(std::string procRoot);

// The executable name that a snapshot shows for a process with this command line and
// kernel name: the last component of the first argument, taking either separator (a
// Windows program under a compatibility layer shows its Windows path there), else the
// kernel's name.
std::string ExeNameFrom(const std::vector<std::string>& argv, const std::string& kernelName);

// The shell: "explorer.exe" opens the folder named by its parameters in the file manager,
// "notepad.exe" opens the named text file in the default editor, anything else not ending in
// ".exe" opens with the default program (opener, by default xdg-open). A program runs by
// what its file is: a Windows program through Wine, a native one directly, never through a
// command interpreter.
std::unique_ptr<Shell> SystemShell(std::string opener);

// A store of one file per application inside the folder.
std::unique_ptr<SettingsStore> FileSettingsStore(std::string folder);

// The user's settings folder: $XDG_CONFIG_HOME (else ~/.config) followed by "/vandrel".
std::string DefaultSettingsFolder();

// A guard that holds a lock on the file for as long as it lives.
std::unique_ptr<InstanceGuard> SystemInstanceGuard(std::string lockPath);

// The per-user lock path: $XDG_RUNTIME_DIR, else a folder of the user's alone in the
// temporary folder (else the user's cache folder), and a fixed name.
std::string DefaultLockPath();

}  // namespace platform
