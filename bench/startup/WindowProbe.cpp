// Starts a program and watches its window from outside, as the user sees it: the first map of a
// top-level window and every damage report of it. After each report it reads the window's pixels
// and, from /proc, the program's CPU time and peak memory. Once the pixels have not changed for a
// while, the last frame is the settled one; the program is "shown" at the first report from which
// on the pixels equal that frame. Prints one line of figures and stops the program.
//   startup-probe [--quiet MS] [--timeout MS] [--frame FILE.ppm] -- PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// CPU time of the whole process (all its threads, user and system), with nanoseconds: the same
// sum as utime + stime in /proc/PID/stat, which counts only in ticks of 10 ms.
double cpuMs(clockid_t clock) {
    timespec used{};
    if (clock_gettime(clock, &used) != 0)
        return -1;
    return used.tv_sec * 1000.0 + used.tv_nsec / 1e6;
}

long peakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

std::uint64_t hashImage(const XImage* image) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (int y = 0; y < image->height; ++y) {
        const auto* row =
            reinterpret_cast<const unsigned char*>(image->data) + std::size_t(y) * image->bytes_per_line;
        const std::size_t used = std::size_t(image->width) * image->bits_per_pixel / 8;
        for (std::size_t i = 0; i < used; ++i)
            hash = (hash ^ row[i]) * 1099511628211ULL;
    }
    return hash;
}

void savePpm(XImage* image, const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return;
    std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>((pixel & image->red_mask) >> 16),
                                          static_cast<unsigned char>((pixel & image->green_mask) >> 8),
                                          static_cast<unsigned char>(pixel & image->blue_mask)};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    std::fclose(out);
}

struct Sample {
    double wallMs;
    double cpuMs;
    long peakKb;
    std::uint64_t hash;
};

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0; // a window may be gone by the time it is read
}

int usage() {
    std::fprintf(
        stderr, "usage: startup-probe [--quiet MS] [--timeout MS] [--frame FILE.ppm] -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double quietMs = 1000;
    double timeoutMs = 20000;
    const char* framePath = nullptr;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (first + 1 >= argc)
            return usage();
        if (std::strcmp(argv[first], "--quiet") == 0)
            quietMs = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--frame") == 0)
            framePath = argv[++first];
        else
            return usage();
    }
    if (first + 1 >= argc)
        return usage();
    char** program = argv + first + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup-probe: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup-probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    // New top-level windows, their maps and sizes.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // Ahead of the program when allowed: on a busy machine the figures are read closer to the
    // moment of each report. The program itself runs at the usual priority.
    const int niceness = getpriority(PRIO_PROCESS, 0);
    setpriority(PRIO_PROCESS, 0, niceness - 10);
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setpriority(PRIO_PROCESS, 0, niceness);
        execvp(program[0], program);
        std::perror("startup-probe: exec");
        _exit(127);
    }
    clockid_t cpuClock{};
    if (pid < 0 || clock_getcpuclockid(pid, &cpuClock) != 0) {
        std::perror("startup-probe: start");
        return 1;
    }

    std::map<Window, Damage> damages;
    Window window = 0;
    int width = 0, height = 0;
    double mapMs = -1, mapCpu = -1;
    std::vector<Sample> samples;
    XImage* last = nullptr;
    const char* failure = nullptr;

    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!failure) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                // Watched from its creation: its first drawing comes right after its map.
                damages[event.xcreatewindow.window] =
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && !window && damages.count(event.xmap.window)) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width > 1) {
                    window = event.xmap.window;
                    width = attributes.width;
                    height = attributes.height;
                    mapMs = nowMs() - start;
                    mapCpu = cpuMs(cpuClock);
                }
            } else if (event.type == ConfigureNotify && event.xconfigure.window == window) {
                width = event.xconfigure.width;
                height = event.xconfigure.height;
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
                XDamageSubtract(display, damage->damage, None, None);
                if (damage->drawable != window || !window)
                    continue;
                // CPU time and memory first: the program goes on while the pixels are read.
                Sample sample{nowMs() - start, cpuMs(cpuClock), peakKb(pid), 0};
                XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
                if (!image)
                    continue;
                sample.hash = hashImage(image);
                samples.push_back(sample);
                if (last)
                    XDestroyImage(last);
                last = image;
            } else if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
                failure = "the window was closed";
            }
        }
        const double now = nowMs();
        if (!samples.empty() && now - start - samples.back().wallMs >= quietMs)
            break;
        if (now - start >= timeoutMs) {
            failure = "no settled frame in time";
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            failure = "the program ended";
            break;
        }
        poll(&connection, 1, 20);
    }

    if (!failure && framePath && last)
        savePpm(last, framePath);
    if (last)
        XDestroyImage(last);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (failure) {
        std::fprintf(stderr, "startup-probe: %s: %s\n", program[0], failure);
        return 1;
    }

    // Shown: the first of the trailing reports that all show the settled frame.
    std::size_t shown = samples.size() - 1;
    while (shown > 0 && samples[shown - 1].hash == samples.back().hash)
        --shown;
    std::size_t frames = 1;
    for (std::size_t i = 1; i < samples.size(); ++i)
        frames += samples[i].hash != samples[i - 1].hash;
    const Sample& paint = samples.front();
    const Sample& day = samples[shown];
    std::printf("map_ms=%.1f map_cpu_ms=%.1f paint_ms=%.1f paint_cpu_ms=%.1f paint_peak_kb=%ld "
                "shown_ms=%.1f shown_cpu_ms=%.1f shown_peak_kb=%ld damages=%zu frames=%zu\n",
                mapMs, mapCpu, paint.wallMs, paint.cpuMs, paint.peakKb, day.wallMs, day.cpuMs, day.peakKb,
                samples.size(), frames);
    return 0;
}
