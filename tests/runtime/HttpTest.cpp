/*
 * Exercises the URL encoders, then the Http client against a local test server. A request's
 * callback never runs inside send() but on a later loop turn, so a test sends, pumps the loop
 * until its Reply is marked done and then checks the outcome. Failures come through the same
 * callback, with ok false and an error text, while a 404 or 500 still counts as ok because the
 * server did answer. Requests also belong to the scope they were sent in, and cancelling them or
 * revoking that scope silences their callbacks.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/net/Http.h"
#include "runtime/net/Url.h"
#include "tests/runtime/support/HttpTestServer.h"
#include "tests/runtime/support/LoopbackPort.h"

namespace rt {
namespace {

TEST(UrlTest, EncodesComponents) {
    // The two encoders differ here only in ! ' ( ) *, which encodeUriComponent leaves alone. Both
    // write a space as %20 rather than a plus, and escape UTF-8 byte by byte, so the two bytes C3
    // A9 become %C3%A9.
    struct Case {
        const char* in;
        const char* rfc3986;
        const char* uriComponent;
    } cases[] = {
        {"a&b=c+d@x.y \xC3\xA9", "a%26b%3Dc%2Bd%40x.y%20%C3%A9", "a%26b%3Dc%2Bd%40x.y%20%C3%A9"},
        {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
        {"!'()*", "%21%27%28%29%2A", "!'()*"},
        {"50%/?#", "50%25%2F%3F%23", "50%25%2F%3F%23"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Url::encodeComponent(c.in), c.rfc3986) << c.in;
        EXPECT_EQ(Url::encodeUriComponent(c.in), c.uriComponent) << c.in;
    }
    EXPECT_EQ(Url::withQuery("http://h/api/logStat", {{"stat", "7"}, {"data", "a b"}}),
              "http://h/api/logStat?stat=7&data=a%20b");
    // An address that already has a query is extended with & instead of a second question mark.
    EXPECT_EQ(Url::withQuery("http://h/p?x=1", {{"y", "2"}}), "http://h/p?x=1&y=2");
    // The scheme comes back in lower case, and text without one gives an empty string.
    EXPECT_EQ(Url::scheme("HTTPS://x"), "https");
    EXPECT_EQ(Url::scheme("no scheme"), "");
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::reset(std::make_shared<ManualClock>()); }
    // Reply objects local to the test body are gone by now, so requests still pending are
    // cancelled before a later turn could write into them.
    void TearDown() override { Http::cancelAll(); }

    struct Reply {
        // Kept apart from r.ok, because a failed request also completes and must end the wait.
        bool done = false;
        HttpResponse r;
    };
    // The callback stores a reference to the Reply, so it has to stay in place until the request
    // completes or is cancelled.
    HttpRequestId send(HttpRequest req, Reply& into) {
        return Http::send(std::move(req), [&into](const HttpResponse& r) {
            into.done = true;
            into.r = r;
        });
    }
    test::HttpTestServer server;
};

TEST_F(HttpTest, GetCarriesEncodedQueryAndRepliesLater) {
    server.route("/api/logStat", 200, "{\"ok\":true}");
    Reply reply;
    HttpRequest req;
    req.url = server.url("/api/logStat");
    req.query = {{"data", "a&b=c+d@x.y \xC3\xA9"}, {"stat", "7"}};
    send(req, reply);
    EXPECT_FALSE(reply.done);  // never inside send()
    ASSERT_TRUE(test::pumpUntil([&] { return reply.done; }));
    EXPECT_TRUE(reply.r.ok);
    EXPECT_EQ(reply.r.status, 200);
    EXPECT_EQ(reply.r.body, "{\"ok\":true}");
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    // The target is compared as the server received it, still encoded, so an ampersand inside a
    // value must not split the query.
    EXPECT_EQ(seen[0].target, "/api/logStat?data=a%26b%3Dc%2Bd%40x.y%20%C3%A9&stat=7");
}

TEST_F(HttpTest, PostsFormFieldsAndTextBodies) {
    server.route("/api/logInstall", 200, "true");
    Reply form, text;
    HttpRequest f;
    f.method = HttpRequest::Method::Post;
    f.url = server.url("/api/logInstall");
    // The last field is empty on purpose: it must still be sent, as "ref_=".
    f.form = {{"package_name", "com.x.y"}, {"referral_data", "utm=a&b %"}, {"ref_", ""}};
    send(f, form);
    HttpRequest t;
    t.method = HttpRequest::Method::Post;
    t.url = server.url("/api/logInstall");
    t.body = "plain = text & more";
    send(t, text);
    ASSERT_TRUE(test::pumpUntil([&] { return form.done && text.done; }));
    EXPECT_EQ(form.r.body, "true");
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    // Both posts are under way together and may reach the server in either order, so they are told
    // apart by content type, not by position.
    for (const auto& s : seen) {
        EXPECT_EQ(s.method, "POST");
        if (s.contentType == "application/x-www-form-urlencoded") {
            EXPECT_EQ(s.body, "package_name=com.x.y&referral_data=utm%3Da%26b%20%25&ref_=");
        } else {
            EXPECT_EQ(s.contentType, "text/plain; charset=utf-8");
            EXPECT_EQ(s.body, "plain = text & more");
        }
    }
}

TEST_F(HttpTest, FailuresArriveAsRepliesOnALaterTurn) {
    server.route("/broken", 500, "server fault");
    test::LoopbackPort refusing(test::LoopbackPort::Mode::Refusing);
    struct Case {
        const char* what;
        std::string url;
        long timeoutMs;
        // Says whether an HTTP reply arrived at all, whatever its status; without one the status
        // stays 0.
        bool ok;
        int status;
    } cases[] = {
        {"server error", server.url("/broken"), 5000, true, 500},
        {"not found", server.url("/nowhere"), 5000, true, 404},
        {"refused connection", refusing.url("http", "/x"), 5000, false, 0},
        {"timeout", server.url("/hold"), 150, false, 0},
        {"not http", "file:///etc/passwd", 5000, false, 0},
        {"garbage address", "http://[::1/", 5000, false, 0},
    };
    // Sized up front and never grown, since the callbacks hold references to its elements and a
    // reallocation would leave them dangling.
    std::vector<Reply> replies(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        HttpRequest req;
        req.url = cases[i].url;
        req.timeoutMs = cases[i].timeoutMs;
        send(req, replies[i]);
        // Holds even for addresses that could be turned down at once, such as the file: one, so
        // callers need not handle a callback during send().
        EXPECT_FALSE(replies[i].done) << cases[i].what;
    }
    ASSERT_TRUE(test::pumpUntil([&] {
        return std::all_of(replies.begin(), replies.end(), [](const Reply& r) { return r.done; });
    }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(replies[i].r.ok, cases[i].ok);
        EXPECT_EQ(replies[i].r.status, cases[i].status);
        if (!cases[i].ok) {
            EXPECT_FALSE(replies[i].r.error.empty());
        }
    }
    // The body of an error reply is delivered too.
    EXPECT_EQ(replies[0].r.body, "server fault");
    // Failed and timed out requests must leave the pending count just as answered ones do.
    EXPECT_EQ(Http::pending(), 0u);
}

// A reply body is kept up to the request's limit: a server streaming
// without end, or declaring a length past the limit, ends the request
// with an error naming the address.
TEST_F(HttpTest, ReplyBodiesAreCappedPerRequest) {
    const std::size_t kib = 1024;
    // The limit is inclusive: 64 * 1024 = 65536 bytes pass, while the 65537 of the next route
    // fail.
    server.route("/exact", 200, std::string(64 * kib, 'e'));
    server.route("/over", 200, std::string(64 * kib + 1, 'o'));
    struct Case {
        const char* path;
        std::size_t limit;
        bool ok;
    } cases[] = {
        {"/endless", 64 * kib, false},
        {"/endless", HttpRequest::kDefaultMaxBodyBytes, false},
        {"/exact", 64 * kib, true},
        {"/over", 64 * kib, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " within " + std::to_string(c.limit));
        LogCapture log;
        Reply reply;
        HttpRequest req;
        req.url = server.url(c.path);
        req.maxBodyBytes = c.limit;
        send(req, reply);
        ASSERT_TRUE(test::pumpUntil([&] { return reply.done; }));
        EXPECT_EQ(reply.r.ok, c.ok) << reply.r.error;
        // Holds for failed replies as well: whatever part of the body is handed over may not
        // exceed the limit.
        EXPECT_LE(reply.r.body.size(), c.limit);
        if (c.ok) {
            EXPECT_EQ(reply.r.body.size(), c.limit);
        } else {
            EXPECT_NE(reply.r.error.find(req.url), std::string::npos) << reply.r.error;
            EXPECT_NE(reply.r.error.find("larger than " + std::to_string(c.limit) + " bytes"),
                      std::string::npos)
                << reply.r.error;
            EXPECT_TRUE(log.contains(req.url));
        }
    }
}

TEST_F(HttpTest, ProgressReportsLeadUpToTheReply) {
    const std::string big(300000, 'x');
    server.route("/images/item.png", 200, big);
    Reply reply;
    std::vector<std::pair<double, double>> progress;
    bool progressAfterReply = false;
    HttpRequest req;
    req.url = server.url("/images/item.png");
    req.onProgress = [&](double loaded, double total) {
        progress.emplace_back(loaded, total);
        if (reply.done) progressAfterReply = true;
    };
    send(req, reply);
    EXPECT_TRUE(progress.empty());
    ASSERT_TRUE(test::pumpUntil([&] { return reply.done; }));
    EXPECT_EQ(reply.r.body.size(), big.size());
    ASSERT_FALSE(progress.empty());
    EXPECT_FALSE(progressAfterReply);
    // The last report has to reach the full size, so a progress bar ends at 100 percent before the
    // reply arrives.
    EXPECT_EQ(progress.back().first, static_cast<double>(big.size()));
    for (std::size_t i = 0; i < progress.size(); ++i) {
        // The total is already known in the first report and does not change afterwards.
        EXPECT_EQ(progress[i].second, static_cast<double>(big.size()));
        if (i) {
            // Loaded counts strictly increase, so no report repeats the one before it.
            EXPECT_GT(progress[i].first, progress[i - 1].first);
        }
    }
}

TEST_F(HttpTest, CancelledAndRevokedRequestsNeverCallBack) {
    server.route("/ok", 200, "fine");
    // The third request is a control: its reply proves that the loop and server were still working
    // while the other two stayed silent.
    Reply cancelled, revoked, kept;
    HttpRequest hold;
    hold.url = server.url("/hold");
    HttpRequestId id = send(hold, cancelled);
    ScopeId module = Scope::create();
    {
        ScopeGuard g(module);
        send(hold, revoked);
    }
    HttpRequest ok;
    ok.url = server.url("/ok");
    send(ok, kept);
    Http::cancel(id);
    Loop::instance().revokeScope(module);
    // Cancelling and revoking take effect at once, without a loop turn: of three requests sent,
    // one remains.
    EXPECT_EQ(Http::pending(), 1u);
    // Lets the server answer the held requests, so a callback that was not really dropped would
    // get its chance during the turns below.
    server.release();
    ASSERT_TRUE(test::pumpUntil([&] { return kept.done; }));
    for (int i = 0; i < 20; ++i) Loop::instance().turn();
    EXPECT_FALSE(cancelled.done);
    EXPECT_FALSE(revoked.done);
}

TEST_F(HttpTest, RepliesRunInTheSendersScopeAndMaySendAgain) {
    server.route("/ok", 200, "fine");
    ScopeId module = Scope::create();
    // Zero stands for "not called yet", which is what the wait below tests.
    ScopeId seenScope = 0;
    Reply second;
    {
        ScopeGuard g(module);
        HttpRequest req;
        req.url = server.url("/ok");
        Http::send(req, [&](const HttpResponse&) {
            // The guard has ended by the time this runs, so the sender's scope must be made
            // current again for the callback.
            seenScope = Scope::current();
            HttpRequest again;
            again.url = server.url("/ok");
            send(again, second);  // belongs to the module too
        });
    }
    ASSERT_TRUE(test::pumpUntil([&] { return seenScope != 0; }));
    EXPECT_EQ(seenScope, module);
    // The second request was sent from inside a callback, yet it must end with the module like one
    // sent directly under the guard.
    Loop::instance().revokeScope(module);
    for (int i = 0; i < 50; ++i) Loop::instance().turn();
    EXPECT_FALSE(second.done);
}

}  // namespace
}  // namespace rt
