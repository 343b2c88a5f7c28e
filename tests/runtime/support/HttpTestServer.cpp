/*
 * Serves HTTP on a loopback port from a thread of its own, while the test adds routes and reads
 * back what was asked. Requests are handled on the server's threads, so the routes, the recorded
 * requests and the release flag are shared under one mutex. The constructor returns with the port
 * bound; the destructor frees held requests, stops the server and joins the thread, in that order.
 * pumpUntil() turns the loop on the test's side meanwhile.
 */
#include "tests/runtime/support/HttpTestServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "runtime/core/Loop.h"

namespace rt::test {

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        // A unique_lock, since the wait in "/hold" has to give the mutex up while it sleeps.
        std::unique_lock lock(mutex_);
        seen_.push_back({req.method, req.target, req.body, req.get_header_value("Content-Type")});
        if (req.path == "/endless") {
            // Chunked, so without a length; it stops by itself after 256 MiB.
            res.set_chunked_content_provider("text/plain",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // 256 << 20 is 268435456 bytes, which is 4096 chunks
                                                 // of 64 KiB.
                                                 if (offset >= std::size_t(256) << 20) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 static const std::string chunk(64 * 1024, 'x');
                                                 // A failed write returns false, which ends the
                                                 // stream once the client has gone.
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
            return;
        }
        if (req.path == "/hold") {
            // Other requests and route() go on during the wait. The flag is never cleared, so a
            // "/hold" after release() answers at once; without a release the answer comes after 20
            // seconds.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("held", "text/plain");
            return;
        }
        // The first match wins: a second route for the same path is not reached.
        for (const auto& r : routes_) {
            if (r.path == req.path) {
                res.status = r.status;
                // A page for the web view is served as one.
                const bool page = r.body.rfind("<!DOCTYPE html>", 0) == 0;
                res.set_content(r.body, page ? "text/html" : "text/plain");
                return;
            }
        }
        res.status = 404;
        res.set_content("no route", "text/plain");
    };
    // One request per connection, so stopping never waits on an idle keep-alive.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server: no free port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket already listens; this only waits for the accept loop (bounded).
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpTestServer::~HttpTestServer() {
    // Must come before the join, or a request parked in "/hold" could keep the thread busy for up
    // to 20 seconds.
    release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::route(const std::string& path, int status, std::string body) {
    std::lock_guard lock(mutex_);
    routes_.push_back({path, status, std::move(body)});
}

void HttpTestServer::release() {
    {
        // Set under the mutex so that a waiter cannot miss it between testing the flag and falling
        // asleep.
        std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

std::vector<HttpTestServer::Seen> HttpTestServer::seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

bool pumpUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        // Looked at between turns only, so a turn that blocks is not cut short.
        if (std::chrono::steady_clock::now() > until) return false;
        Loop::instance().turn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace rt::test
