// A small HTTP/1.1 server on 127.0.0.1 for the network tests. Routes:
//   /ok            200 "hello world"          /404      404 with an HTML page
//   /r1 -> /ok, /r2 -> /r1, /r3 -> /r2        /loop     redirects to itself
//   /silent        reads the request, never answers
//   /stall         headers and 10 of 100 bytes, then silence
//   /cut           Content-Length 1000, 100 bytes, then the connection closes
//   /size/N        200 with N bytes              /stream/N  N bytes without a length, then close
//   /agent         the request's User-Agent as the body
// Tests add routes of their own with Route(path, handler); a handler writes the whole answer to the socket.
// RouteFile serves a file's bytes, with or without byte ranges; RouteStation an endless ICY stream.
#pragma once

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    LocalHttpServer() {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listenFd, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        portNumber = ntohs(addr.sin_port);
        acceptThread = std::thread([this] { AcceptLoop(); });
    }

    ~LocalHttpServer() {
        stopping = true;
        acceptThread.join();
        for (std::thread& t : clients)
            t.join();
        ::close(listenFd);
    }

    // A route of the test's own: handler(fd) writes the answer (SendAll, WaitForStop help).
    using Handler = std::function<void(int fd)>;
    void Route(const std::string& path, Handler handler) {
        RouteRequest(path, [handler](int fd, const std::string&) { handler(fd); });
    }
    // A route that reads the request's head too.
    using RequestHandler = std::function<void(int fd, const std::string& request)>;
    void RouteRequest(const std::string& path, RequestHandler handler) {
        std::lock_guard<std::mutex> lock(mutex);
        routes[path] = std::move(handler);
    }
    // The body as a file: with byteRanges a "Range: bytes=a-b" request gets 206 and that part (the
    // server says it takes ranges); without, every request gets 200 and the whole body.
    void RouteFile(const std::string& path, const std::string& body, bool byteRanges,
                   const std::string& type = "video/mp4") {
        RouteRequest(path, [this, body, byteRanges, type](int fd, const std::string& request) {
            std::string extra = "Content-Type: " + type + "\r\n";
            if (byteRanges)
                extra += "Accept-Ranges: bytes\r\n";
            const size_t at = byteRanges ? request.find("Range: bytes=") : std::string::npos;
            if (at == std::string::npos || body.empty()) {
                SendHead(fd, request, Answer(200, "OK", body, extra));
                return;
            }
            const size_t first = std::min(std::stoul(request.substr(at + 13)), body.size() - 1);
            const size_t dash = request.find('-', at + 13);
            const bool toEnd =
                dash == std::string::npos || !std::isdigit(static_cast<unsigned char>(request[dash + 1]));
            const size_t last =
                toEnd ? body.size() - 1 : std::min(std::stoul(request.substr(dash + 1)), body.size() - 1);
            const std::string part = body.substr(first, last >= first ? last - first + 1 : 0);
            extra += "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                     std::to_string(body.size()) + "\r\n";
            SendHead(fd, request, Answer(206, "Partial Content", part, extra));
        });
    }
    // An endless MP3 stream behind "ICY 200 OK" with the station's name, a stream title every 8192 bytes;
    // cut off after dropAfter bytes of sound when that is above 0.
    void RouteStation(const std::string& path, const std::string& mp3, size_t dropAfter = 0) {
        Route(path, [this, mp3, dropAfter](int fd) {
            constexpr size_t kMetaInt = 8192;
            const std::string head =
                "ICY 200 OK\r\nicy-name: Loopback FM\r\nicy-genre: testing\r\nicy-br: 128\r\n"
                "content-type: audio/mpeg\r\nicy-metaint: 8192\r\n\r\n";
            std::string title = "StreamTitle='Tone Artist - Sine Song';";
            const size_t blocks = (title.size() + 15) / 16;
            title.resize(blocks * 16, '\0');
            const std::string meta = std::string(1, char(blocks)) + title;
            const auto send = [fd](const std::string& data) {
                return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == ssize_t(data.size());
            };
            if (mp3.size() <= kMetaInt || !send(head))
                return;
            size_t sent = 0;
            for (size_t at = 0; !stopping && (dropAfter == 0 || sent < dropAfter);
                 at = (at + kMetaInt) % (mp3.size() - kMetaInt)) {
                if (!send(mp3.substr(at, kMetaInt)) || !send(meta))
                    return;
                sent += kMetaInt;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    // A route answering 200 with the body (with or without a Content-Length).
    void RouteBody(const std::string& path, const std::string& body, bool withLength = true) {
        Route(path, [this, body, withLength](int fd) {
            if (withLength)
                SendAll(fd, Answer(200, "OK", body));
            else
                SendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
        });
    }
    // A route answering 200 with the body in chunks of the given size.
    void RouteChunked(const std::string& path, const std::string& body, size_t chunk) {
        Route(path, [this, body, chunk](int fd) {
            std::string out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            for (size_t at = 0; at < body.size(); at += chunk) {
                const std::string piece = body.substr(at, chunk);
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                out += size + piece + "\r\n";
            }
            SendAll(fd, out + "0\r\n\r\n");
        });
    }

    void SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += size_t(n);
        }
    }
    // Holds the connection open until the server stops.
    void WaitForStop() {
        while (!stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    bool Stopping() const { return stopping; }

    int Port() const { return portNumber; }
    QString Url(const QString& path) const {
        return QString("http://127.0.0.1:%1%2").arg(portNumber).arg(path);
    }
    int Requests() const { return requestCount; }
    std::string LastRequest() {
        std::lock_guard<std::mutex> lock(mutex);
        return lastRequest;
    }

    // A port on 127.0.0.1 where nothing listens: connecting is refused.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    int listenFd = -1;
    int portNumber = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requestCount{0};
    std::thread acceptThread;
    std::vector<std::thread> clients;
    std::mutex mutex;
    std::string lastRequest;
    std::map<std::string, RequestHandler> routes;

    bool WaitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    void AcceptLoop() {
        while (!stopping) {
            if (!WaitReadable(listenFd, 50))
                continue;
            int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd >= 0)
                clients.emplace_back([this, fd] { Serve(fd); });
        }
    }

    static std::string Pattern(size_t n) {
        std::string body(n, 'x');
        for (size_t i = 0; i < n; ++i)
            body[i] = char('a' + i % 26);
        return body;
    }

public:
    static std::string Answer(int status, const std::string& reason, const std::string& body,
                              const std::string& extra = "") {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra +
               "\r\n" + body;
    }

private:
    // A HEAD request gets the answer's head alone.
    void SendHead(int fd, const std::string& request, const std::string& answer) {
        SendAll(fd, request.rfind("HEAD ", 0) == 0 ? answer.substr(0, answer.find("\r\n\r\n") + 4) : answer);
    }

    static std::string Redirect(const std::string& to) {
        return Answer(302, "Found", "", "Location: " + to + "\r\n");
    }

    std::string ReadRequest(int fd) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(fd, 2000)) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, size_t(n));
        }
        return request;
    }

    void Serve(int fd) {
        const std::string request = ReadRequest(fd);
        ++requestCount;
        {
            std::lock_guard<std::mutex> lock(mutex);
            lastRequest = request;
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Dispatch(fd, path, request);
        ::close(fd);
    }

    void Dispatch(int fd, const std::string& path, const std::string& request) {
        RequestHandler handler;
        {
            std::lock_guard<std::mutex> lock(mutex);
            const auto it = routes.find(path);
            if (it != routes.end())
                handler = it->second;
        }
        if (handler)
            handler(fd, request);
        else
            BuiltIn(fd, path, request);
    }

    void BuiltIn(int fd, const std::string& path, const std::string& request) {
        if (path == "/ok")
            SendAll(fd, Answer(200, "OK", "hello world"));
        else if (path == "/404")
            SendAll(fd, Answer(404, "Not Found", "<html>not found</html>"));
        else if (path == "/r1")
            SendAll(fd, Redirect("/ok"));
        else if (path == "/r2")
            SendAll(fd, Redirect("/r1"));
        else if (path == "/r3")
            SendAll(fd, Redirect("/r2"));
        else if (path == "/loop")
            SendAll(fd, Redirect("/loop"));
        else if (path == "/silent")
            WaitForStop();
        else if (path == "/stall") {
            SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
            WaitForStop();
        } else if (path == "/cut")
            SendAll(fd,
                    "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + Pattern(100));
        else if (path.rfind("/size/", 0) == 0)
            SendAll(fd, Answer(200, "OK", Pattern(std::stoul(path.substr(6)))));
        else if (path.rfind("/stream/", 0) == 0)
            SendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + Pattern(std::stoul(path.substr(8))));
        else if (path == "/agent") {
            const size_t at = request.find("User-Agent: ");
            const std::string agent =
                at == std::string::npos ? "" : request.substr(at + 12, request.find("\r\n", at) - at - 12);
            SendAll(fd, Answer(200, "OK", agent));
        } else
            SendAll(fd, Answer(404, "Not Found", "no route"));
    }
};
