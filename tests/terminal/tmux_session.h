// Plays the real game in a tmux window, as a person at a terminal would.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tovalind::testing {

// Returns what the command wrote to standard output. Its error output and exit status are dropped,
// so a tmux call that fails looks like one that printed nothing.
inline std::string runCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Makes the text one shell word. Nothing is special inside single quotes but the quote itself,
// which closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline bool haveTmux() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// One private tmux server with one window running the game under a small shell script that
// records, once the game has ended, its exit status and the terminal's modes.
class TmuxGame {
public:
    // `arguments` follow the program's name on its command line, as shell words.
    explicit TmuxGame(int columns = 80, int lines = 25, const std::string& arguments = "") {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/tovalind-term-XXXXXX";
        dir_ = mkdtemp(pattern);
        // The process id keeps test programs running side by side apart, and the counter keeps
        // games within one program apart.
        socket_ = "tovalind-test-" + std::to_string(getpid()) + "-" + std::to_string(counter()++);
        const std::string script = dir_ + "/run.sh";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before tmux runs it. The trap lets the outer shell outlive a Ctrl-C that ends
        // the game. The inner shell writes its own process id and then becomes the game through
        // exec, so the id in the file is the game's. The file "ended" is written last, once status
        // and modes are there, and the sleep keeps the window open for capture.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "ulimit -c 0\n"
                              << "trap : INT\n"
                              << "sh -c 'echo $$ > \"$1\"; shift; exec \"$@\"' sh " << quoted(dir_ + "/pid")
                              << " " << quoted(TOVALIND_BINARY) << " " << arguments << "\n"
                              << "echo $? > " << quoted(dir_ + "/status") << "\n"
                              << "stty -a > " << quoted(dir_ + "/stty") << "\n"
                              << "echo ended > " << quoted(dir_ + "/ended") << "\n"
                              << "exec sleep 600\n";
        // Two shells read this: the inner quoting protects the path for the one tmux starts, the
        // outer keeps the whole command one word for runCommand's. Reading /dev/null as
        // configuration leaves the user's own settings out.
        tmux("-f /dev/null new-session -d -s game -x " + std::to_string(columns) + " -y " +
             std::to_string(lines) + " " + quoted("sh " + quoted(script)));
        tmux("set-option -g window-size manual");
    }
    // The server goes first, taking down a game still running, and then the directory its script
    // writes to.
    ~TmuxGame() {
        tmux("kill-server");
        std::filesystem::remove_all(dir_);
    }
    // A copy would share the socket and directory, and the first destructor to run would take both
    // from the other.
    TmuxGame(const TmuxGame&) = delete;
    TmuxGame& operator=(const TmuxGame&) = delete;

    // The arguments reach a shell as they stand, so callers quote what may hold spaces or special
    // characters.
    std::string tmux(const std::string& arguments) const {
        return runCommand("tmux -L " + socket_ + " " + arguments);
    }
    // Keys as tmux names them ("Enter", "C-c"), or text typed literally.
    void keys(const std::string& names) const { tmux("send-keys -t game " + names); }
    // With -l tmux looks up no key names: "Enter" would be typed as five letters.
    void type(const std::string& text) const { tmux("send-keys -t game -l " + quoted(text)); }

    // Rows come top first, so screen row 1 is at index 0. -N keeps trailing spaces, and a failed
    // capture gives no rows.
    std::vector<std::string> screen() const {
        std::vector<std::string> rows;
        std::istringstream in(tmux("capture-pane -p -N -t game"));
        for (std::string row; std::getline(in, row);) rows.push_back(row);
        return rows;
    }
    // The screen with its colours as escape sequences.
    std::string colouredScreen() const { return tmux("capture-pane -p -e -N -t game"); }
    // Counts from 1, as the game's locate() does. A row outside the capture reads as empty, so
    // waitForRow simply goes on polling.
    std::string row(int number) const {
        const auto rows = screen();
        return number >= 1 && number <= static_cast<int>(rows.size())
                   ? rows[static_cast<std::size_t>(number - 1)]
                   : std::string();
    }
    // Looks at one row at a time, so text that wraps onto the next row is not found.
    bool screenHas(const std::string& text) const {
        for (const auto& r : screen()) {
            if (r.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Polls until the condition holds, so the tests never sleep longer than they must.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 10.0) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // One last look, as the condition may have come true during the final sleep. It also means
        // that a limit of 0 seconds still tests once.
        return condition();
    }
    bool waitFor(const std::string& text, double seconds = 10.0) const {
        return waitUntil([&] { return screenHas(text); }, seconds);
    }
    bool waitForRow(int number, const std::string& text, double seconds = 10.0) const {
        return waitUntil([&] { return row(number).find(text) != std::string::npos; }, seconds);
    }

    void resize(int columns, int lines) const {
        tmux("resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(lines));
    }

    // Polls because the script writes the file some time after the constructor returns. A file
    // that exists but is still empty fails the read and is tried again.
    pid_t gamePid() const {
        pid_t pid = 0;
        waitUntil([&] {
            std::ifstream in(dir_ + "/pid");
            return static_cast<bool>(in >> pid);
        });
        return pid;
    }
    void signal(int sig) const { kill(gamePid(), sig); }

    // Once this is true, exitStatus() and modes() can be read, as the script writes their files
    // before "ended".
    bool waitForEnd(double seconds = 10.0) const {
        return waitUntil([&] { return std::filesystem::exists(dir_ + "/ended"); }, seconds);
    }
    // Stays -1 while there is no status to read, which no shell reports. A game ended by a signal
    // shows as a number above 128.
    int exitStatus() const {
        int status = -1;
        std::ifstream(dir_ + "/status") >> status;
        return status;
    }
    std::string modes() const {
        std::ifstream in(dir_ + "/stty");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What tmux itself knows of the window once the game has gone.
    bool cursorShown() const { return tmux("display-message -p -t game '#{cursor_flag}'").starts_with("1"); }
    bool alternateScreen() const {
        return tmux("display-message -p -t game '#{alternate_on}'").starts_with("1");
    }

private:
    // A static inside an inline member is one object for the whole program, so test files sharing
    // this header never hand out the same number.
    static int& counter() {
        static int n = 0;
        return n;
    }

    std::string dir_;
    std::string socket_;
};

}  // namespace tovalind::testing
