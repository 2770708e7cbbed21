/*
 * Serves canned HTTP answers to the code under test from a background thread. The constructor
 * binds a free port and starts the thread; a test builds its addresses with Url, and HttpAnswer
 * and Redirect make the raw texts for the route table. Each accepted connection gives one request
 * and one answer, then is closed or held. The destructor stops the thread before it closes the
 * sockets.
 */
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests of the network paths; it stops with its scope.

inline std::string HttpAnswer(int status, const std::string& body,
                              const std::string& headers = "") {
    // Extra headers must each bring their own line end, as in Redirect, because only the blank
    // line before the body is added here.
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           headers + "\r\n" + body;
}

inline std::string Redirect(const std::string& location) {
    return HttpAnswer(302, "", "Location: " + location + "\r\n");
}

// Answers GET requests on 127.0.0.1 from a table of path (with query) -> raw answer, one connection
// at a time. A path without an answer gets 404; the answer "hold" never comes.
class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::string> routes) : routes(std::move(routes)) {
        listenFd = socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at 0, so the system picks a free one, and getsockname reads it back for
        // Origin. Tests running side by side therefore do not collide.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        const bool ok = listenFd >= 0 &&
                        bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                        listen(listenFd, 8) == 0 &&
                        getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(ok) << "cannot listen on the loopback address";
        port = ntohs(addr.sin_port);
        // Started last, once the socket and routes it reads are set.
        thread = std::thread(&LoopbackServer::Serve, this);
    }
    ~LoopbackServer() {
        stop = true;
        // Joined before `held` and the listening socket are touched, as the thread uses both
        // without a lock.
        thread.join();
        for (int fd : held)
            close(fd);
        if (listenFd >= 0)
            close(listenFd);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::string Url(const std::string& path) const { return Origin() + path; }
    std::atomic<int> requests{0};
    std::string lastPath;  // read after the server has stopped or the answer arrived

private:
    void Serve() {
        while (!stop) {
            pollfd p{listenFd, POLLIN, 0};
            // Waiting 10 ms at a time instead of blocking in accept lets the loop notice `stop`.
            if (poll(&p, 1, 10) <= 0)
                continue;
            const int fd = accept(listenFd, nullptr, nullptr);
            if (fd < 0)
                continue;
            const std::string path = ReadPath(fd);
            // Path and count are set before the answer is written, so a client that has its answer
            // finds both up to date.
            lastPath = path;
            ++requests;
            auto it = routes.find(path);
            const std::string answer = it != routes.end() ? it->second : HttpAnswer(404, "");
            if (answer == "hold") {
                // Kept open and silent, so the client runs into its own timeout rather than a
                // closed connection.
                held.push_back(fd);
                continue;
            }
            (void)!write(fd, answer.data(), answer.size());
            close(fd);
        }
    }
    // Reads up to the blank line, 16 KB, or a second of silence, then returns what lies between
    // the first two spaces: "GET /a?b=1 HTTP/1.1" gives "/a?b=1". A broken request gives an empty
    // path.
    static std::string ReadPath(int fd) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0)
                break;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        const size_t start = request.find(' ');
        const size_t end = request.find(' ', start + 1);
        return start == std::string::npos || end == std::string::npos
                   ? std::string()
                   : request.substr(start + 1, end - start - 1);
    }

    std::map<std::string, std::string> routes;
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::vector<int> held;
    std::thread thread;
};
