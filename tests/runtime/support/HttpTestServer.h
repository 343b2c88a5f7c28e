#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace rt::test {

// A loopback HTTP server on a free port for tests. Every path answers from
// its route (status and body); "/hold" answers only once release() is called
// (or the server stops), for timeouts and cancellation; "/endless" streams a
// body without a length until the client goes. Raw request targets,
// methods, bodies and content types are recorded.
class HttpTestServer {
public:
    struct Seen {
        std::string method, target, body, contentType;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    void route(const std::string& path, int status, std::string body);
    void release();
    std::vector<Seen> seen() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<Seen> seen_;
    struct Route {
        std::string path;
        int status;
        std::string body;
    };
    std::vector<Route> routes_;
};

// Runs loop turns until the predicate holds (false after a generous bound).
bool pumpUntil(const std::function<bool()>& done);

}  // namespace rt::test
