/*
 * Starts child programs for tests, learns when they are ready and takes them down again. The
 * process wrapper owns a pid and the parent's pipe ends; the Redis and server wrappers each hold
 * one through a unique_ptr, so resetting that pointer stops the child. Redis counts as ready when
 * a PING over a plain socket is answered, the server when it prints its listening line. Redis has
 * to be up first, because its port goes on the server's command line, and the address that clients
 * need is then cut from the server's own output.
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The real programs a services test talks to, on 127.0.0.1: a redis-server with a folder of
// its own, and blendrix-server. Each stops (and is reaped) with its scope.
namespace services_test {

// Binding with sin_port still zero makes the kernel choose a port, which getsockname reads back.
// The socket is closed before returning, so the number is not reserved and another process can
// take it before the caller does. Returns 0 on failure.
inline int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

// Returns a connected descriptor that the caller must close, or -1 with nothing left open.
inline int ConnectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// One Redis command over a fresh connection; the first line of the answer ("+OK", ":1",
// "$5" ...), or "" when Redis cannot be reached.
inline std::string RedisCall(int port, const std::vector<std::string>& args) {
    const int fd = ConnectLoopback(port);
    if (fd < 0)
        return "";
    // Redis takes a command as an array of length-prefixed strings: {"PING"} becomes
    // "*1\r\n$4\r\nPING\r\n". The lengths count bytes, so arguments may hold spaces or line
    // breaks.
    std::string request = "*" + std::to_string(args.size()) + "\r\n";
    for (const std::string& a : args)
        request += "$" + std::to_string(a.size()) + "\r\n" + a + "\r\n";
    std::string answer;
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        char c = 0;
        pollfd p{fd, POLLIN, 0};
        // The two seconds apply to each byte, not to the whole answer. Reading stops at the
        // newline, so for a "$5" reply the value itself is never read.
        while (poll(&p, 1, 2000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
            answer += c;
    }
    close(fd);
    if (!answer.empty() && answer.back() == '\r')
        answer.pop_back();
    return answer;
}

// A child process; its standard output comes through a pipe, its standard error goes to
// `errorFile` (or nowhere), and with `withInput` its standard input is Write's.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& errorFile = "",
                 const std::vector<std::string>& extraEnvironment = {}, bool withInput = false) {
        signal(SIGPIPE, SIG_IGN);  // a child that ended must not end the test with it
        int pipeFds[2];
        int inputFds[2] = {-1, -1};
        // Close-on-exec keeps these ends out of other children. One that inherited the write end
        // of this input pipe would keep end-of-file from arriving after CloseInput. The dup2
        // actions below give the child copies without that flag.
        if (pipe2(pipeFds, O_CLOEXEC) != 0 || (withInput && pipe2(inputFds, O_CLOEXEC) != 0))
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        if (withInput)
            posix_spawn_file_actions_adddup2(&actions, inputFds[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                         errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
        // The pointer arrays are filled only once `env` is complete: growing it could move the
        // strings and leave earlier pointers dangling.
        std::vector<char*> args, envp;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // The program is looked up on PATH when its name has no slash. A failed spawn leaves the
        // pid unspecified, hence the reset that Started and Stop rely on.
        if (posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end, or reading `out` would never reach
        // end-of-file after the child exits.
        close(pipeFds[1]);
        out = pipeFds[0];
        if (withInput) {
            close(inputFds[0]);
            in = inputFds[1];
        }
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Turns false once Wait or Stop has reaped the child.
    bool Started() const { return pid > 0; }

    bool Write(const std::string& text) {
        return in >= 0 && write(in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    void CloseInput() {
        if (in >= 0)
            close(in);
        in = -1;
    }
    // Waits for the process to end by itself; its exit status, or -1 after `timeoutMs`.
    int Wait(int timeoutMs) {
        // Polls every 10 ms, so a timeout of 25 checks three times, at about 0, 10 and 20 ms.
        // Reaping clears pid, which keeps Stop from signalling a number the system may have
        // reused. A child ended by a signal gives 128.
        for (int waited = 0; pid > 0 && waited < timeoutMs; waited += 10) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // The first line on standard output that starts with `prefix`, within `timeoutMs`.
    std::string WaitForLine(const std::string& prefix, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::string line;
        while (std::chrono::steady_clock::now() < end && out >= 0) {
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            char c = 0;
            // One byte at a time, so output after the matching line stays in the pipe for the next
            // call. End-of-file ends the wait early with "".
            if (read(out, &c, 1) != 1)
                return "";
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.rfind(prefix, 0) == 0)
                return line;
            line.clear();
        }
        return "";
    }

    // SIGTERM, and SIGKILL if it has not ended within two seconds.
    void Stop() {
        // Closing the input first lets a child that reads it see end-of-file. Each descriptor and
        // the pid go back to -1, so the destructor can run this again after an explicit Stop.
        CloseInput();
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            for (int i = 0; i < 200; ++i) {
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    pid = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                pid = -1;
            }
        }
        if (out >= 0) {
            close(out);
            out = -1;
        }
    }

private:
    pid_t pid = -1;
    int out = -1;
    int in = -1;
};

// redis-server on a free loopback port, keeping nothing on disk.
class RedisProcess {
public:
    RedisProcess() {
        char pattern[] = "/tmp/blendrix-redis-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            folder = pattern;
        Start();
    }
    ~RedisProcess() {
        // Redis has to be gone before its working folder is deleted. The error_code overload keeps
        // a failed removal from throwing out of the destructor.
        process.reset();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }

    // On the same port as before, after Stop.
    bool Start() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            // The first attempt reuses a known port, so a server started with that number finds
            // Redis again after a restart. Later attempts pick a new one, so read `port` after
            // Start returns.
            if (port == 0 || attempt > 0)
                port = FreeLoopbackPort();
            process = std::make_unique<ChildProcess>(std::vector<std::string>{
                "redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
                "--appendonly", "no", "--dir", folder, "--daemonize", "no"});
            // Up to 200 tries with 10 ms pauses, since a new process refuses connections until it
            // listens.
            for (int i = 0; i < 200 && process->Started(); ++i) {
                if (RedisCall(port, {"PING"}) == "+PONG")
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            process.reset();  // the port was taken meanwhile: another one
        }
        return false;
    }
    void Stop() { process.reset(); }
    bool Running() const { return process != nullptr; }

    int port = 0;

private:
    std::string folder;
    std::unique_ptr<ChildProcess> process;
};

// blendrix-server on any free port, over the Redis at `redisPort`.
class ServerProcess {
public:
    // With `port` left at 0 the real number is known only from the line the server prints.
    ServerProcess(int redisPort, std::vector<std::string> extraArgs = {},
                  std::vector<std::string> environment = {}, int port = 0) {
        std::vector<std::string> argv{BLENDRIX_SERVER_EXE, "serve",
                                      "--listen",          "127.0.0.1:" + std::to_string(port),
                                      "--redis",           "127.0.0.1:" + std::to_string(redisPort),
                                      "--workers",         "4"};
        argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
        const char* log = std::getenv("BLENDRIX_TEST_SERVER_LOG");
        process = std::make_unique<ChildProcess>(argv, log != nullptr ? log : "", environment);
        const std::string line = process->WaitForLine("blendrix-server listening on ", 10000);
        if (!line.empty())
            origin = line.substr(line.rfind(' ') + 1);
    }
    void Stop() { process.reset(); }

    std::string origin;  // "http://127.0.0.1:PORT"; empty if it did not start

private:
    std::unique_ptr<ChildProcess> process;
};

}  // namespace services_test
