// How much an idle game in a terminal costs: starts the real program on a pseudo-terminal, plays
// it to the main menu, lets it sit ten seconds, and prints the processor time and peak memory.
//
//   terminal_idle [PATH-TO-TOVALIND] [SECONDS]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string findGame(int argc, char** argv) {
    if (argc > 1) return argv[1];
    const auto here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const auto& candidate : {here / "tovalind", here / ".." / "src" / "tovalind"}) {
        if (std::filesystem::exists(candidate)) return candidate.string();
    }
    return "tovalind";
}

// Reads what the game draws until it has been quiet a while, so the next key answers what it asked.
std::string drain(int fd, double quietSeconds, double maxSeconds) {
    std::string out;
    const auto end = Clock::now() + std::chrono::duration<double>(maxSeconds);
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(quietSeconds * 1000)) <= 0) break;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

std::string type(int fd, const std::string& keys) {
    std::string out;
    for (char c : keys) {
        [[maybe_unused]] ssize_t n = write(fd, &c, 1);
        out += drain(fd, 0.15, 3.0);
    }
    return out;
}

// User plus system time in seconds, as the kernel counts it.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string s; fields >> s;) f.push_back(s);
    if (f.size() < 13) return 0;
    // utime and stime are the 14th and 15th fields; the first two (pid, name) are cut off.
    return (std::stod(f[11]) + std::stod(f[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The scheduler's own count, in nanoseconds: finer than the clock ticks of /proc/PID/stat.
double runSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e9;
}

std::string statusField(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(name + ":", 0) == 0) {
            const auto start = line.find_first_not_of(" \t", name.size() + 1);
            return start == std::string::npos ? "" : line.substr(start);
        }
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string game = findGame(argc, argv);
    const double idleSeconds = argc > 2 ? std::atof(argv[2]) : 10.0;

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        std::perror(game.c_str());
        _exit(127);
    }

    std::string menu = drain(master, 0.3, 5.0);
    menu += type(master, "nnBo\rIb\r\r");
    menu += drain(master, 0.3, 3.0);
    if (menu.find("s tur") == std::string::npos) {
        std::fprintf(stderr, "terminal_idle: the main menu did not come up\n");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 1;
    }

    const double cpuBefore = cpuSeconds(pid);
    const double runBefore = runSeconds(pid);
    const auto start = Clock::now();
    // Whatever it draws meanwhile (the clock, say) is read, so it never waits on a full terminal.
    for (auto end = start + std::chrono::duration<double>(idleSeconds); Clock::now() < end;) {
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        drain(master, left, left);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = cpuSeconds(pid) - cpuBefore;
    const double run = runSeconds(pid) - runBefore;
    const std::string peak = statusField(pid, "VmHWM");

    std::printf("idle at the main menu for %.1f s\n", wall);
    std::printf("processor time: %.3f s = %.2f %% of one core (target under 1 %%)\n", cpu, 100 * cpu / wall);
    std::printf("scheduler's count: %.4f s = %.3f %% of one core\n", run, 100 * run / wall);
    std::printf("peak memory (VmHWM): %s (target under 10 MB)\n", peak.c_str());

    type(master, "zjn");
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
        drain(master, 0.05, 0.05);
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    close(master);
    return 0;
}
