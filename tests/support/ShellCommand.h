#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ShellResult {
    int status;  // the exit code; -1 when the shell could not start
    std::string out;
};

// Runs `command` through the shell and keeps what it writes to standard output.
inline ShellResult RunShell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, ""};
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    return {WEXITSTATUS(pclose(pipe)), out};
}
