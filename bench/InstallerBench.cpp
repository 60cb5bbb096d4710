// Measures the main window's costly paths against the bare system work each one needs, and
// prints the ratio of every pair once all benchmarks have run.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "RatioReporter.h"
#include "TempFolder.h"
#include "TestSupport.h"
#include "forms/scripted/ScriptedBackend.h"
#include "installer/Form1.h"
#include "platform/FileSystem.h"
#include "platform/Processes.h"
#include "platform/Settings.h"
#include "platform/linux/LinuxServices.h"
#include "utilities/MString.h"

namespace {

// Writes the bytes to the file and flushes them to the disk, so that a measure starts
// with nothing of the setup left to write back.
void WriteDurably(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot write " + path);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            close(fd);
            throw std::runtime_error("cannot write " + path);
        }
        done += static_cast<size_t>(written);
    }
    const bool synced = fsync(fd) == 0;
    if (close(fd) != 0 || !synced) {
        throw std::runtime_error("cannot flush " + path);
    }
}

// Thrown where the program would end at once: the window found its folders incomplete.
struct ProcessEnded {};

class NoShell : public platform::Shell {
public:
    void Execute(const platform::ShellRequest&) override {}
};

// What the window's folders hold besides the files the checks test: the number of files in
// the game's "Game" folder, and the size of the settings file, whose one setting of the
// program's own comes after all the rest.
struct SceneKind {
    size_t gameFiles;
    size_t settingsBytes;

    auto operator<=>(const SceneKind&) const = default;
};

constexpr SceneKind kTenFiles{10, 0};
constexpr SceneKind kHundredThousandFiles{100000, 0};
constexpr SceneKind kMegabyteSettings{10, 1000000};

// The demo's layout on disk (the game folder with the files the checks test, the tool folder
// in QALV with the companion files) and the main window on the scripted back end over it,
// with settings in a store of its own and the system's real process list. After start-up the
// window is in its accepted state and the game folder is stored.
class WindowScene {
public:
    explicit WindowScene(SceneKind kind)
        : root_(scratch_ / "FIFA 11/"),
          settings_(platform::FileSettingsStore(scratch_ / "config")),
          processes_(platform::SystemProcessList()),
          services_{
              .ui = ui_,
              .settings = *settings_,
              .processes = *processes_,
              .shell = shell_,
              .anotherInstanceRunning = [] { return false; },
              .toolFolder = root_ + "QALV/Cams",
              .endProcess = [] { throw ProcessEnded{}; },
          } {
        MakeFolder(root_);
        MakeFolder(root_ + "Game");
        const char* checked[] = {"fifa.exe", "data3.big", "data0.big", "data0.bh"};
        for (const char* name : checked) {
            WriteDurably(root_ + "Game/" + name, name);
        }
        for (size_t i = std::size(checked); i < kind.gameFiles; ++i) {
            const std::string filler = root_ + "Game/file" + std::to_string(i) + ".dat";
            const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0 || close(fd) != 0) {
                throw std::runtime_error("cannot create " + filler);
            }
        }
        MakeFolder(root_ + "QALV");
        MakeFolder(services_.toolFolder);
        for (const char* name : {"eas.cam", "new.cam", "kx.exe"}) {
            WriteDurably(services_.toolFolder + "/" + name, name);
        }
        if (kind.settingsBytes > 0) {
            const std::string line = "; a line the program does not know\n";
            std::string content;
            while (content.size() + line.size() <= kind.settingsBytes) {
                content += line;
            }
            MakeFolder(scratch_ / "config");
            WriteDurably(scratch_ / "config/QALV.ini", content + "[KESTOV]\npath=" + root_ + "\n");
        }
        form_ = std::make_unique<Form1>(services_);
        form_->Show();
        if (!form_->IMC.Visible() || settings_->GetSetting("QALV", "KESTOV", "path", "") != root_) {
            throw std::runtime_error("the window did not accept the game folder " + root_);
        }
    }

    Form1& form() { return *form_; }

    // The files that the re-check tests, as the system names them.
    std::array<std::string, 5> CheckedFiles() const {
        return {root_ + "Game/fifa.exe", root_ + "Game/data3.big",
                services_.toolFolder + "/eas.cam", services_.toolFolder + "/new.cam",
                services_.toolFolder + "/kx.exe"};
    }

private:
    TempFolder scratch_;
    std::string root_;
    forms::ScriptedBackend ui_;
    std::unique_ptr<platform::SettingsStore> settings_;
    std::unique_ptr<platform::ProcessList> processes_;
    NoShell shell_;
    Services services_;
    std::unique_ptr<Form1> form_;
};

WindowScene& Scene(SceneKind kind) {
    static std::map<SceneKind, std::unique_ptr<WindowScene>> scenes;
    std::unique_ptr<WindowScene>& scene = scenes[kind];
    if (!scene) {
        scene = std::make_unique<WindowScene>(kind);
    }
    return *scene;
}

// A mouse move over the window background; false when the window ended the process.
bool MoveOverBackground(Form1& form) {
    try {
        form.MouseMove(0, 0, 500, 30);
    } catch (const ProcessEnded&) {
        return false;
    }
    return true;
}

// The live re-check: two game-folder tests and the stored setting, three companion-file
// tests, and the walk that resets the buttons and links.
void BM_MouseMoveRecheck(benchmark::State& state, SceneKind kind) {
    Form1& form = Scene(kind).form();
    for (auto _ : state) {
        if (!MoveOverBackground(form)) {
            state.SkipWithError("the window ended the process");
            break;
        }
    }
    if (!form.IMC.Visible() || !form.FBU(1).Visible()) {
        state.SkipWithError("the re-check refused the game folder");
    }
}

// The bare system work of the re-check: one stat() of each of the five files it tests.
void BM_FiveStats(benchmark::State& state, SceneKind kind) {
    const std::array<std::string, 5> paths = Scene(kind).CheckedFiles();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string& path : paths) {
            struct stat info {};
            found += stat(path.c_str(), &info) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    if (found != 5) {
        state.SkipWithError("a file is missing, so the measure took a short cut");
    }
}

// The running-game check as the window runs it: a snapshot into the two lists, then the
// search of the name list for the game. As in the check, a step that fails is passed over;
// the failures are counted.
void BM_RunningGameCheck(benchmark::State& state) {
    Form1& form = Scene(kTenFiles).form();
    double listed = 0;
    double failed = 0;
    for (auto _ : state) {
        try {
            form.snap_Click();
        } catch (const std::exception&) {
            ++failed;
        }
        std::string name = "fifa.exe";
        benchmark::DoNotOptimize(FindListItem(form.ls1, name, 0, -1));
        listed += form.ls1.ListCount();
    }
    state.counters["processes"] = benchmark::Counter(listed, benchmark::Counter::kAvgIterations);
    state.counters["failed_snapshots"] = failed;
}

// The start of a small /proc file: up to the first NUL, or all of it; none when the process
// has gone.
std::optional<std::string> ReadUntilNul(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        const auto size = static_cast<size_t>(got);
        const void* nul = std::memchr(buffer, '\0', size);
        if (nul != nullptr) {
            text.append(buffer, static_cast<size_t>(static_cast<const char*>(nul) - buffer));
            break;
        }
        text.append(buffer, size);
    }
    close(fd);
    return text;
}

// The bare listing that the check needs: every process id with the last component of its
// first argument, or its kernel name when that is empty, in the order of the ids. A process
// that has gone is skipped.
std::vector<platform::ProcessInfo> ProcNames() {
    std::vector<platform::ProcessInfo> processes;
    DIR* dir = opendir("/proc");
    if (dir == nullptr) {
        return processes;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        uint32_t id = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
        if (error != std::errc() || end != name.data() + name.size()) {
            continue;
        }
        char path[48];
        std::snprintf(path, sizeof path, "/proc/%u/cmdline", id);
        std::optional<std::string> exe = ReadUntilNul(path);
        if (exe) {
            exe->erase(0, exe->find_last_of("/\\") + 1);
        }
        if (exe && exe->empty()) {
            std::snprintf(path, sizeof path, "/proc/%u/comm", id);
            exe = ReadUntilNul(path);
            if (exe && !exe->empty() && exe->back() == '\n') {
                exe->pop_back();
            }
        }
        if (exe) {
            processes.push_back({std::move(*exe), id});
        }
    }
    closedir(dir);
    std::sort(processes.begin(), processes.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    return processes;
}

void BM_ProcNames(benchmark::State& state) {
    double listed = 0;
    for (auto _ : state) {
        const std::vector<platform::ProcessInfo> processes = ProcNames();
        benchmark::DoNotOptimize(processes.data());
        listed += static_cast<double>(processes.size());
    }
    state.counters["processes"] = benchmark::Counter(listed, benchmark::Counter::kAvgIterations);
}

constexpr size_t kCameraSize = 4 << 20;

// A 4 MiB camera file in the tool folder and a 4 MiB camera file in the game, both on disk,
// with the paths as the apply command writes them and as the system names them.
class CameraScene {
public:
    CameraScene() : root_(scratch_ / "FIFA 11/"), bytes_(kCameraSize, '\0') {
        std::mt19937 random(11);
        std::generate(bytes_.begin(), bytes_.end(),
                      [&random] { return static_cast<char>(random() & 0xFF); });
        for (const char* folder :
             {"", "Game", "Game/data", "Game/data/camera", "QALV", "QALV/Cams"}) {
            MakeFolder(root_ + folder);
        }
        WriteDurably(root_ + "QALV/Cams/new.cam", bytes_);
        WriteDurably(NativeTarget(), std::string(kCameraSize, 'C'));
    }

    // As the apply command passes them: the tool folder and "\new.cam", the typed game
    // folder and "GAME\data\camera\fifacamera.dat".
    std::string Source() const { return root_ + "QALV/Cams" + "\\new.cam"; }
    std::string Target() const { return root_ + "GAME\\data\\camera\\fifacamera.dat"; }

    std::string NativeFolder() const { return root_ + "Game/data/camera"; }
    std::string NativeTarget() const { return NativeFolder() + "/fifacamera.dat"; }
    const std::string& bytes() const { return bytes_; }

    // Whether the game's camera file now holds the whole camera.
    bool TargetIsWhole() const {
        struct stat info {};
        return stat(NativeTarget().c_str(), &info) == 0 &&
               static_cast<size_t>(info.st_size) == kCameraSize;
    }

private:
    TempFolder scratch_;
    std::string root_;
    std::string bytes_;
};

CameraScene& Cameras() {
    static CameraScene scene;
    return scene;
}

// The apply command's replacement of the camera file.
void BM_CopyFileOver4MiB(benchmark::State& state) {
    CameraScene& scene = Cameras();
    const std::string source = scene.Source();
    const std::string target = scene.Target();
    for (auto _ : state) {
        try {
            platform::CopyFileOver(source, target);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    if (!scene.TargetIsWhole()) {
        state.SkipWithError("the camera file was not replaced whole");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kCameraSize));
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// The bare durable replacement of the same bytes: written beside the target, flushed, renamed
// over it, and the folder flushed so that the rename lasts.
bool ReplaceDurably(const std::string& folder, const std::string& temp, const std::string& target,
                    const std::string& bytes) {
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && fsync(dir) == 0;
    if (dir >= 0) {
        close(dir);
    }
    return synced;
}

void BM_DurableWrite4MiB(benchmark::State& state) {
    CameraScene& scene = Cameras();
    const std::string folder = scene.NativeFolder();
    const std::string target = scene.NativeTarget();
    const std::string temp = folder + "/.fifacamera.dat.bench";
    for (auto _ : state) {
        if (!ReplaceDurably(folder, temp, target, scene.bytes())) {
            state.SkipWithError("the durable write failed");
            break;
        }
    }
    if (!scene.TargetIsWhole()) {
        state.SkipWithError("the camera file was not replaced whole");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kCameraSize));
}

constexpr double kWarmUpSeconds = 0.2;

BENCHMARK_CAPTURE(BM_MouseMoveRecheck, 10_files, kTenFiles)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_FiveStats, 10_files, kTenFiles)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_MouseMoveRecheck, 100000_files, kHundredThousandFiles)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_FiveStats, 100000_files, kHundredThousandFiles)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_MouseMoveRecheck, 1MB_settings, kMegabyteSettings)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_FiveStats, 1MB_settings, kMegabyteSettings)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(BM_RunningGameCheck)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(BM_ProcNames)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(BM_CopyFileOver4MiB)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->UseRealTime();
BENCHMARK(BM_DurableWrite4MiB)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->UseRealTime();

const std::vector<BenchPair> kPairs{
    {"mouse-move re-check / five stat(), 10 files in Game", "BM_MouseMoveRecheck/10_files",
     "BM_FiveStats/10_files", 3.0},
    {"mouse-move re-check / five stat(), 100,000 files in Game", "BM_MouseMoveRecheck/100000_files",
     "BM_FiveStats/100000_files", 3.0},
    {"mouse-move re-check / five stat(), 1 MB settings file", "BM_MouseMoveRecheck/1MB_settings",
     "BM_FiveStats/1MB_settings", 3.0},
    {"running-game check / /proc names", "BM_RunningGameCheck", "BM_ProcNames", 1.5, "processes"},
    {"CopyFileOver 4 MiB / durable write 4 MiB", "BM_CopyFileOver4MiB", "BM_DurableWrite4MiB", 1.3},
};

bool HasFlag(int argc, char** argv, std::string_view flag) {
    return std::any_of(argv + 1, argv + argc,
                       [flag](const char* arg) { return std::string_view(arg).starts_with(flag); });
}

}  // namespace

// Each benchmark runs in several repetitions, interleaved at random with the others so that
// a slow spell of the machine or the disk falls on both sides of a pair alike; the command
// line may choose otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (!HasFlag(argc, argv, "--benchmark_repetitions")) {
        args.push_back(repetitions.data());
    }
    if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving")) {
        args.push_back(interleaving.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatios(kPairs, std::cout);
    return reporter.AnyFailed() ? 1 : 0;
}
