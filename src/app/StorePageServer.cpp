/*
 * Serves one prepared HTTP page from a background thread on a loopback port. The constructor
 * builds the answer and opens the socket before it starts the thread, so Serve reads only finished
 * fields. Connections are handled one at a time: drain, send, close. The destructor sets `stop`,
 * joins the thread and only then closes the listening socket.
 */
#include "app/StorePageServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace blendrix {

namespace {
constexpr int POLL_MS = 20;
constexpr int READ_MS = 1000;
constexpr size_t MAX_REQUEST_BYTES = 16 * 1024;

// Reads the request head (the page is the same for every path), at most a second.
void DrainRequest(int fd) {
    std::string head;
    char buffer[1024];
    // The whole head is searched each time because the blank line may be split across two reads.
    // The size is checked before a read, so 16383 bytes can still grow to 17407.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_REQUEST_BYTES) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, READ_MS) <= 0)
            return;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, static_cast<size_t>(n));
    }
}

void SendAll(int fd, const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
        // One send may take only part of the text. MSG_NOSIGNAL makes a closed connection an error
        // here instead of a SIGPIPE that could end the process.
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}
}  // namespace

StorePageServer::StorePageServer(const std::string& version) {
    const std::string body = "<html><body><div class=\"hAyfc\"><span class=\"htlgb\">" + version +
                             "</span></div></body></html>";
    answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    listenFd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one; getsockname then reads it back for
    // Origin.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd, 8) != 0 ||
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (listenFd >= 0)
            close(listenFd);
        listenFd = -1;
        return;
    }
    port = ntohs(addr.sin_port);
    thread = std::thread(&StorePageServer::Serve, this);
}

StorePageServer::~StorePageServer() {
    stop = true;
    if (thread.joinable())
        thread.join();
    if (listenFd >= 0)
        close(listenFd);
}

std::string StorePageServer::Origin() const {
    return listenFd < 0 ? std::string() : "http://127.0.0.1:" + std::to_string(port);
}

void StorePageServer::Serve() {
    while (!stop) {
        // Waiting here with a timeout, not in accept, lets an idle loop notice `stop` after about
        // 20 ms.
        pollfd p{listenFd, POLLIN, 0};
        if (poll(&p, 1, POLL_MS) <= 0)
            continue;
        const int fd = accept(listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        DrainRequest(fd);
        SendAll(fd, answer);
        close(fd);
    }
}

}  // namespace blendrix
