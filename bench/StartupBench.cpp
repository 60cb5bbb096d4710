// Times two window programs from process start to their first frame on an X display, and
// reads their main thread's processor time at that frame and their peak memory, in
// alternating runs; prints the medians and the ratios of the second program to the first.
//
// The first frame is the first drawing into the program's top-level window once it is
// mapped, as the DAMAGE extension reports it. A window is the program's when its
// _NET_WM_PID is the started process. Run it on a display of its own (Xvfb), where no other
// client maps windows. With --via, each program is started through that launcher (Wine's
// loader, which becomes the Windows program's process and names it in _NET_WM_PID).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoal = 1.3;
constexpr auto kRunLimit = std::chrono::seconds(30);

struct Sample {
    double mappedMs = 0;
    double frameMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

// Windows of programs that ended go away with their damage records; asking about them then
// fails harmlessly.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The time the process's main thread has spent on a processor, from its schedstat: what the
// start-up computed, as against what it waited for.
double MainThreadCpuMs(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    if (!(schedstat >> nanoseconds)) {
        throw std::runtime_error("no schedstat for process " + std::to_string(pid));
    }
    return nanoseconds / 1e6;
}

// The peak resident memory of the process, from VmHWM in its status.
double PeakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
}

class Observer {
public:
    Observer() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) {
            throw std::runtime_error("cannot open the display; set DISPLAY");
        }
        int damageError = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
            throw std::runtime_error("the display has no DAMAGE extension");
        }
        XSetErrorHandler(IgnoreErrors);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~Observer() { XCloseDisplay(display_); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    // Starts the program and follows it to its first frame; then lets it settle, reads its
    // peak memory and ends it.
    Sample Run(const std::string& launcher, const std::string& program,
               std::chrono::milliseconds settle) {
        Discard();
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) {
            throw std::runtime_error("cannot start " + program);
        }
        if (pid == 0) {
            if (launcher.empty()) {
                execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            } else {
                execl(launcher.c_str(), launcher.c_str(), program.c_str(),
                      static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        try {
            Sample sample = Follow(pid, start);
            std::this_thread::sleep_for(settle);
            sample.peakMiB = PeakMiB(pid);
            End(pid);
            return sample;
        } catch (...) {
            End(pid);
            throw;
        }
    }

private:
    Sample Follow(pid_t pid, Clock::time_point start) {
        Sample sample;
        Window window = None;
        while (Clock::now() - start < kRunLimit) {
            if (XPending(display_) == 0) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    throw std::runtime_error("the program ended before its first frame");
                }
                pollfd wait{ConnectionNumber(display_), POLLIN, 0};
                poll(&wait, 1, 50);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == CreateNotify) {
                // Recorded from creation on, so that no drawing after the map can be missed.
                XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display_);
            } else if (event.type == MapNotify && window == None &&
                       OwnerOf(event.xmap.window) == pid) {
                window = event.xmap.window;
                sample.mappedMs = MillisecondsSince(start);
            } else if (event.type == damageEvent_ + XDamageNotify && window != None &&
                       reinterpret_cast<XDamageNotifyEvent&>(event).drawable == window) {
                sample.frameMs = MillisecondsSince(start);
                sample.cpuMs = MainThreadCpuMs(pid);
                return sample;
            }
        }
        throw std::runtime_error("no first frame within the time limit");
    }

    pid_t OwnerOf(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        pid_t owner = 0;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr) {
            if (format == 32 && count == 1) {
                owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            }
            XFree(data);
        }
        return owner;
    }

    void Discard() {
        XSync(display_, False);
        while (XPending(display_) != 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    static void End(pid_t pid) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    Display* display_;
    int damageEvent_ = 0;
    Atom pidAtom_ = None;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Summary {
    double mappedMs;
    double frameMs;
    double cpuMs;
    double frameMinMs;
    double frameMaxMs;
    double peakMiB;
};

Summary Summarize(const std::vector<Sample>& samples) {
    std::vector<double> mapped;
    std::vector<double> frame;
    std::vector<double> cpu;
    std::vector<double> peak;
    for (const Sample& sample : samples) {
        mapped.push_back(sample.mappedMs);
        frame.push_back(sample.frameMs);
        cpu.push_back(sample.cpuMs);
        peak.push_back(sample.peakMiB);
    }
    return {Median(mapped),
            Median(frame),
            Median(cpu),
            *std::min_element(frame.begin(), frame.end()),
            *std::max_element(frame.begin(), frame.end()),
            Median(peak)};
}

// The median of the ratios of the runs made one after the other: a slow spell of the machine
// falls on both runs of a pair, so this moves less with the load than the ratio of the medians.
double PairedRatio(const std::vector<Sample>& ours, const std::vector<Sample>& baseline,
                   double Sample::*measure) {
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < baseline.size(); ++i) {
        ratios.push_back(ours[i].*measure / baseline[i].*measure);
    }
    return Median(ratios);
}

void PrintRatio(const char* label, double ours, double baseline, double paired) {
    const double ratio = ours / baseline;
    std::printf("ratio %s = %.2f (goal <= %g): %s; median of paired runs %.2f\n", label, ratio,
                kGoal, ratio <= kGoal ? "met" : "MISSED", paired);
}

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--settle-ms MS] [--via LAUNCHER] BASELINE PROGRAM\n"
                 "Starts each program N times (default 15), alternating, after one unmeasured "
                 "start each; waits MS milliseconds (default 300) after the first frame before "
                 "reading the peak memory. With --via, LAUNCHER starts each program.\n",
                 self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int settleMs = 300;
    std::string launcher;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--runs" || arg == "--settle-ms") && i + 1 < argc) {
            (arg == "--runs" ? runs : settleMs) = std::atoi(argv[++i]);
        } else if (arg == "--via" && i + 1 < argc) {
            launcher = argv[++i];
        } else if (arg.starts_with("--")) {
            return Usage(argv[0]);
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() != 2 || runs < 1 || settleMs < 0) {
        return Usage(argv[0]);
    }
    try {
        Observer observer;
        const std::chrono::milliseconds settle(settleMs);
        std::vector<Sample> samples[2];
        for (const std::string& program : programs) {
            observer.Run(launcher, program, settle);
        }
        for (int run = 0; run < runs; ++run) {
            // Alternate which program goes first, so that neither always follows the other.
            for (int k = 0; k < 2; ++k) {
                const size_t which = static_cast<size_t>((run + k) % 2);
                samples[which].push_back(observer.Run(launcher, programs[which], settle));
            }
        }
        const Summary baseline = Summarize(samples[0]);
        const Summary ours = Summarize(samples[1]);
        std::printf("%d runs each; medians (first frame: min..max)\n", runs);
        std::printf("%-24s %10s %24s %22s %13s\n", "program", "mapped ms", "first frame ms",
                    "main thread cpu ms", "peak RSS MiB");
        for (size_t i = 0; i < 2; ++i) {
            const Summary& s = i == 0 ? baseline : ours;
            char frame[64];
            std::snprintf(frame, sizeof frame, "%.1f (%.1f..%.1f)", s.frameMs, s.frameMinMs,
                          s.frameMaxMs);
            const std::string name = programs[i].substr(programs[i].find_last_of('/') + 1);
            std::printf("%-24s %10.1f %24s %22.1f %13.1f\n", name.c_str(), s.mappedMs, frame,
                        s.cpuMs, s.peakMiB);
        }
        PrintRatio("start-up to first frame, program / baseline", ours.frameMs, baseline.frameMs,
                   PairedRatio(samples[1], samples[0], &Sample::frameMs));
        PrintRatio("peak memory, program / baseline", ours.peakMiB, baseline.peakMiB,
                   PairedRatio(samples[1], samples[0], &Sample::peakMiB));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }
    return 0;
}
