// The wait a player has between the splash and the title: the host runs
// headless on the real clock (the same start path and frame pacing as in a
// window) with its debug trace on, and the time from the splash's end to the
// first frame drawn with the title is taken from the trace lines as they
// arrive, with the steps in between. Each run starts with a fresh save.
//
//   start_bench [HOST_EXE] [--runs N]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The trace lines that mark each step, in the order they come.
struct Mark {
    const char* fragment;
    const char* step;  // what ran since the mark before
};
constexpr std::array<Mark, 11> kMarks{{
    {"Load game...", "splash taken down"},
    {"module game opened", "module load"},
    {"configuration document", "configuration document parse"},
    {"Game API Ready", "engine start-up and host handshake"},
    {"Timer Event and starting game", "start poll (100 ms ticks)"},
    {"asset pack audioEmbed.pack loaded", "sound pack load"},
    {"asset pack menuEmbed.pack loaded", "menu pack load"},
    {"scene document", "game flow start, scene document parse"},
    {"music: ", "music start"},
    {"menu root built", "title menu build"},
    {"menu root drawn", "first title frame drawn"},
}};

struct Run {
    std::array<std::optional<double>, kMarks.size()> at;  // ms since the first mark
    bool complete() const {
        return std::all_of(at.begin(), at.end(), [](const auto& t) { return t.has_value(); });
    }
};

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 20; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(100 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::optional<Run> runOnce(const std::string& host, const fs::path& descriptor,
                           const fs::path& data) {
    int err[2];
    if (pipe(err) != 0) return std::nullopt;
    pid_t pid = fork();
    if (pid == 0) {
        close(err[0]);
        dup2(err[1], 2);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        setenv("WM_LOG", "debug", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        execl(host.c_str(), host.c_str(), "--headless", "--descriptor", descriptor.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    Run run;
    std::optional<Clock::time_point> start;
    std::string pending;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    std::size_t next = 0;
    while (next < kMarks.size() && Clock::now() < deadline) {
        pollfd p{err[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(err[0], buf, sizeof buf);
        if (n <= 0) break;  // the host ended
        const auto now = Clock::now();
        pending.append(buf, static_cast<std::size_t>(n));
        for (auto eol = pending.find('\n'); eol != std::string::npos; eol = pending.find('\n')) {
            const std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            // Marks are taken in order: a later step's line never stands for an earlier one.
            for (std::size_t m = next; m < kMarks.size(); ++m) {
                if (line.find(kMarks[m].fragment) == std::string::npos) continue;
                if (!start) start = now;
                run.at[m] = std::chrono::duration<double, std::milli>(now - *start).count();
                next = m + 1;
                break;
            }
        }
    }
    stop(pid);
    close(err[0]);
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host;
#ifdef WM_HOST_EXE
    host = WM_HOST_EXE;
#endif
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            host = argv[i];
    }
    if (host.empty() || runs < 1) {
        std::fprintf(stderr, "usage: start_bench [HOST_EXE] [--runs N]\n");
        return 2;
    }
    const fs::path descriptor = fs::path(host).parent_path() / "application.xml";

    char tmpl[] = "/tmp/start_bench.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    std::vector<Run> done;
    for (int r = 0; r < runs; ++r) {
        const fs::path data = dir / std::to_string(r);
        fs::create_directories(data);
        auto run = runOnce(host, descriptor, data);
        if (!run || !run->complete()) {
            std::fprintf(stderr,
                         "run %d: the host did not reach its first title frame; missing:", r + 1);
            for (std::size_t m = 0; run && m < kMarks.size(); ++m)
                if (!run->at[m]) std::fprintf(stderr, " \"%s\"", kMarks[m].fragment);
            std::fprintf(stderr, "\n");
            continue;
        }
        done.push_back(*run);
    }
    fs::remove_all(dir);
    if (done.empty()) return 1;

    std::printf("From the splash's end to the first title frame, median of %zu runs (ms):\n",
                done.size());
    for (std::size_t m = 1; m < kMarks.size(); ++m) {
        std::vector<double> step;
        for (const auto& run : done) step.push_back(*run.at[m] - *run.at[m - 1]);
        std::printf("  %7.1f  %s\n", median(step), kMarks[m].step);
    }
    std::vector<double> totals;
    for (const auto& run : done) totals.push_back(*run.at.back());
    const double total = median(totals);
    std::printf("  %7.1f  in all (fastest %.1f; runs:", total,
                *std::min_element(totals.begin(), totals.end()));
    for (double t : totals) std::printf(" %.1f", t);
    std::printf(")\n");
    std::printf("splash end to title %.0f ms (goal at most 200 ms): %s\n", total,
                total <= 200 ? "met" : "missed");
    return 0;
}
