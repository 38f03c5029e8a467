#include "ui/terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace tovalind::terminal {
namespace {

// Cancels any sequence cut off mid-way, then the usual way back to the shell's screen.
constexpr char kPlainReset[] = "\x18\033[0m\033[?25h\033[?1049l";

int inFd_ = -1;
int outFd_ = -1;
termios saved_{};
bool haveSaved_ = false;
std::array<char, 256> reset_{};
volatile sig_atomic_t resetLength_ = 0;
std::array<int, 2> wake_ = {-1, -1};
volatile sig_atomic_t resized_ = 0;
volatile sig_atomic_t hungUp_ = 0;
std::array<struct sigaction, 10> previous_{};

// Ctrl-C and kill end the game as they end any program; the crashes still leave a usable terminal.
constexpr std::array kFatal = {SIGINT, SIGTERM, SIGQUIT, SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr std::array kTaken = {SIGINT, SIGTERM, SIGQUIT, SIGSEGV,  SIGABRT,
                               SIGFPE, SIGBUS,  SIGILL,  SIGWINCH, SIGHUP};
static_assert(kTaken.size() == std::tuple_size_v<decltype(previous_)>);

// Room to run the handler on when the crash was a stack overflow.
alignas(16) std::array<char, 64 * 1024> altStack_{};

void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void wake() {
    const int saved = errno;
    if (wake_[1] >= 0) {
        [[maybe_unused]] ssize_t n = write(wake_[1], "!", 1);
    }
    errno = saved;
}

void onFatal(int sig) {
    restoreTerminalNow();
    // SA_RESETHAND gave the signal its default action back: raised again it ends the program
    // the way the shell expects (status 130 for Ctrl-C, a core dump for a crash).
    raise(sig);
}

void onResize(int) {
    resized_ = 1;
    wake();
}

void onHangUp(int) {
    hungUp_ = 1;
    wake();
}

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    struct sigaction* previous = nullptr;
    for (std::size_t i = 0; i < kTaken.size(); ++i) {
        if (kTaken[i] == sig) previous = &previous_[i];
    }
    sigaction(sig, &action, previous);
}

void setReset(std::string_view sequence) {
    const std::size_t length = std::min(sequence.size(), reset_.size());
    resetLength_ = 0;
    std::memcpy(reset_.data(), sequence.data(), length);
    resetLength_ = static_cast<sig_atomic_t>(length);
}

}  // namespace

void takeSignals(int inFd, int outFd) {
    inFd_ = inFd;
    outFd_ = outFd;
    haveSaved_ = tcgetattr(inFd, &saved_) == 0;
    setReset(kPlainReset);
    resized_ = 0;
    hungUp_ = 0;
    if (wake_[0] < 0 && pipe2(wake_.data(), O_NONBLOCK | O_CLOEXEC) != 0) wake_ = {-1, -1};

    stack_t stack{};
    stack.ss_sp = altStack_.data();
    stack.ss_size = altStack_.size();
    sigaltstack(&stack, nullptr);

    for (int sig : kFatal) install(sig, onFatal, SA_RESETHAND | SA_ONSTACK);
    install(SIGWINCH, onResize, SA_RESTART);
    install(SIGHUP, onHangUp, SA_RESTART);
}

void setResetSequence(std::string_view sequence) {
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    setReset(sequence);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void releaseSignals() {
    for (std::size_t i = 0; i < kTaken.size(); ++i) sigaction(kTaken[i], &previous_[i], nullptr);
    for (int& fd : wake_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int wakeFd() {
    return wake_[0];
}

bool takeResize() {
    if (resized_ == 0) return false;
    // The flag first: a resize that comes in meanwhile leaves it set again for the next look.
    resized_ = 0;
    std::array<char, 64> buffer{};
    while (read(wake_[0], buffer.data(), buffer.size()) > 0) {
    }
    return true;
}

bool hungUp() {
    return hungUp_ != 0;
}

void restoreTerminalNow() {
    const int saved = errno;
    if (haveSaved_) tcsetattr(inFd_, TCSANOW, &saved_);
    if (outFd_ >= 0) writeAll(outFd_, reset_.data(), static_cast<std::size_t>(resetLength_));
    errno = saved;
}

}  // namespace tovalind::terminal
