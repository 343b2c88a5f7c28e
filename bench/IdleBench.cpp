// What a game at rest costs: the host runs in a real window on a virtual
// display this program starts, and the CPU share of one core it takes over
// 10 s on the title screen and 10 s in play with nothing tapped is printed
// beside that of a bare SDL window waiting on events in the same run, and
// beside the display server's own share.
//
//   idle_bench [HOST_EXE] [--seconds N]
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// CPU seconds a process has used so far (all its threads), or -1.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields after the name start at the state (field 3); utime is 14, stime 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts the virtual display; its number comes back through -displayfd.
pid_t startDisplay(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1100x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        stop(pid);
        return -1;
    }
    display = ":" + number;
    return pid;
}

// A window that only waits on events: the floor any windowed program pays.
int bareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 600, 1024, 0);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && r) {
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        }
    }
    SDL_Quit();
    return 0;
}

struct Share {
    double host = 0, bare = 0, display = 0;
};

Share measure(pid_t host, pid_t bare, pid_t display, double seconds) {
    double h0 = cpuSeconds(host), b0 = cpuSeconds(bare), d0 = cpuSeconds(display);
    auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return {100 * (cpuSeconds(host) - h0) / wall, 100 * (cpuSeconds(bare) - b0) / wall,
            100 * (cpuSeconds(display) - d0) / wall};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return bareWindow();
    std::string host;
#ifdef WM_HOST_EXE
    host = WM_HOST_EXE;
#endif
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else
            host = argv[i];
    }
    if (host.empty() || seconds <= 0) {
        std::fprintf(stderr, "usage: idle_bench [HOST_EXE] [--seconds N]\n");
        return 2;
    }

    std::string display;
    pid_t xvfb = startDisplay(display);
    if (xvfb < 0) {
        std::fprintf(stderr, "cannot start Xvfb (is it installed?)\n");
        return 1;
    }

    char tmpl[] = "/tmp/idle_bench.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    fs::path dir = tmpl;
    fs::create_directories(dir / "data");
    // The splash and the loading take about 4 s; the title is measured from
    // 6 s, then Play, the story mode and Begin lead into a level.
    const double titleAt = 6, playAt = titleAt + seconds + 9;
    const int tapAt = int((titleAt + seconds + 1) * 1000);
    {
        std::ofstream script(dir / "run.txt");
        script << "at " << tapAt << " tap 305 700\n"
               << "at " << tapAt + 2000 << " tap 300 350\n"
               << "at " << tapAt + 4000 << " tap 300 700\n"
               << "at " << int((playAt + seconds + 2) * 1000) << " quit\n";
    }
    const std::string env1 = "DISPLAY=" + display,
                      env2 = "XDG_DATA_HOME=" + (dir / "data").string(),
                      env3 = "SDL_AUDIODRIVER=dummy";
    pid_t bare = spawn({"/proc/self/exe", "--bare"}, {env1});
    pid_t app = spawn({host, "--script", (dir / "run.txt").string()}, {env1, env2, env3});

    std::this_thread::sleep_for(std::chrono::duration<double>(titleAt));
    Share title = measure(app, bare, xvfb, seconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(playAt - titleAt - seconds));
    Share play = measure(app, bare, xvfb, seconds);

    int status = 0;
    for (int i = 0; i < 100 && waitpid(app, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop(app);
    stop(bare);
    stop(xvfb);
    fs::remove_all(dir);

    std::printf(
        "CPU share of one core over %.0f s (host | bare SDL window waiting on events | "
        "display server)\n",
        seconds);
    std::printf("  title  %6.1f %% | %6.1f %% | %6.1f %%\n", title.host, title.bare, title.display);
    std::printf("  play   %6.1f %% | %6.1f %% | %6.1f %%\n", play.host, play.bare, play.display);
    return 0;
}
