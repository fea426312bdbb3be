/*
 * Serves canned HTTP answers from a background thread, so that client code can be tested without a
 * network. The constructor opens the listening socket and starts the thread, which takes one
 * connection at a time, reads the request head, replies and closes. The request's content is never
 * looked at, so every path gets the same answer. The stop flag and the request count are shared
 * between the threads and therefore atomic.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every GET with one fixed response, counts the
// requests, and stops when destroyed. Port 0 picks a free port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace test_support {

class LoopbackHttpServer {
  public:
    LoopbackHttpServer(std::string body, int status = 200) : body_(std::move(body)), status_(status) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // Binding to port 0 lets the system choose, so the real number has to be read back from
        // the socket before url() can use it.
        port_ = ntohs(addr.sin_port);
        // Started last, because Serve uses the listening socket at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // Set before the socket is shut down, so the loop finds it when the blocked accept
        // returns.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path = "/remote.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

    // A port on which nothing listens (bound, then closed).
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        // The address was filled in while the socket was open, so the number is still known after
        // closing.
        return ntohs(addr.sin_port);
    }

  private:
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buffer[4096];
            std::string request;
            // The head may arrive in pieces, so the blank line that ends it is searched for in
            // everything read so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(c, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // Counted before the reply goes out, so a client that has its answer is already
            // included.
            ++requests_;
            const std::string head =
                "HTTP/1.1 " + std::to_string(status_) + " OK\r\nContent-Type: application/json\r\n" +
                "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n";
            const std::string response = head + body_;
            size_t sent = 0;
            while (sent < response.size()) {
                // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
                // that hung up into an error result instead of a signal that would end the test
                // program.
                const ssize_t n = ::send(c, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }

    std::string body_;
    int status_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace test_support
