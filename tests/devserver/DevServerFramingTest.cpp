// Where the stand-in server's requests end, as a hostile client would test it: framing two readers
// could take two ways is refused with its status and the connection closed, so nothing sent after a
// refused request is served as a request of its own; bodies that trickle hold no worker and are let go
// below the minimum rate; an honest body that comes in pieces, a body awaited with "100 Continue" and
// pipelined requests are served as before.
#include "ApiClient.h"
#include "DevServerProcess.h"
#include "RawHttpConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A request that, served, answers 200 with a placement: what a client might hide behind a refused one.
const QByteArray kHidden = "GET /api/native_get_score_location?wl=li&score=600&loc_name=%E6%B2%B3%E5%8D%97 HTTP/1.1\r\n"
                           "Host: x\r\n\r\n";

QByteArray framingPost(const QByteArray &headers, const QByteArray &body)
{
    return "POST /api/feedback HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" + headers
           + "\r\n" + body;
}

class DevServerFramingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        api = std::make_unique<ApiClient>(server.baseUrl());
    }

    DevServerProcess server;
    std::unique_ptr<ApiClient> api;
};

struct Refused
{
    const char *name;
    QByteArray request; // the hidden request follows it in the same write
    int status;
};

TEST_F(DevServerFramingTest, ARefusedRequestEndsItsConnectionAndWhatFollowsIsNotServed)
{
    const QByteArray form = "contact=a&content=b";
    const QList<Refused> cases{
        {"a chunk size that is not hex", framingPost("Transfer-Encoding: chunked\r\n", "zz\r\n" + form + "\r\n0\r\n\r\n"), 400},
        {"a hidden request inside a refused chunked body",
         framingPost("Transfer-Encoding: chunked\r\n", "5;\r\nabcde\r\nxyz\r\n" + kHidden), 400},
        {"chunk data longer than its size", framingPost("Transfer-Encoding: chunked\r\n", "3\r\nabcdef\r\n0\r\n\r\n"), 400},
        {"trailer fields", framingPost("Transfer-Encoding: chunked\r\n", "3\r\nabc\r\n0\r\nX-Sum: 1\r\n\r\n"), 400},
        {"two different Content-Length values",
         framingPost("Content-Length: 3\r\nContent-Length: " + QByteArray::number(form.size()) + "\r\n", form), 400},
        {"two different lengths in one field", framingPost("Content-Length: 3, 19\r\n", form), 400},
        {"a length that is no plain number", framingPost("Content-Length: +19\r\n", form), 400},
        {"Transfer-Encoding beside Content-Length",
         framingPost("Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", "0\r\n\r\n"), 400},
        {"a transfer coding other than chunked", framingPost("Transfer-Encoding: gzip\r\n", form), 400},
        {"a coding before chunked", framingPost("Transfer-Encoding: gzip, chunked\r\n", "0\r\n\r\n"), 501},
        {"a space before a header's colon", framingPost("Content-Length : 19\r\n", form), 400},
        {"a folded header line", framingPost("X-A: 1\r\n  2\r\nContent-Length: 19\r\n", form), 400},
        {"a body over the limit", framingPost("Content-Length: 2000000\r\n", form), 413},
        {"a path that does not exist", "GET /api/no_such_path HTTP/1.1\r\nHost: x\r\n\r\n", 404},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpConnection connection(server.port());
        ASSERT_TRUE(connection.isConnected());
        ASSERT_TRUE(connection.send(c.request + kHidden));
        EXPECT_TRUE(connection.waitForEnd(15000)) << "the connection stayed open: " << connection.received().constData();
        EXPECT_TRUE(connection.received().startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(c.status) + ' ')))
            << connection.received().constData();
        EXPECT_EQ(connection.answers(), 1) << connection.received().constData();
        EXPECT_TRUE(connection.received().contains("\r\nConnection: close\r\n")) << connection.received().constData();
    }
    // The server goes on serving.
    EXPECT_TRUE(api->get("api/native_get_score_location", {{"wl", "li"}, {"score", "600"}}, "河南").ok());
}

TEST_F(DevServerFramingTest, WellFramedRequestsOnOneConnectionAreEachServed)
{
    const QByteArray feedback = "contact=13900000000&content=%E5%A5%BD";
    const QByteArray chunked = QByteArray::number(feedback.size() - 10, 16) + ";x=1\r\n" + feedback.first(feedback.size() - 10)
                               + "\r\n" + "A\r\n" + feedback.last(10) + "\r\n0\r\n\r\n";
    // The body of a GET, framed by its length, is read and left aside, not taken for a request.
    const QByteArray smuggled = "GET / HTTP/1.1\r\n\r\n";
    const QByteArray length = QByteArray::number(smuggled.size());
    const QByteArray getWithBody = "GET /api/native_get_score_location?wl=li&score=600&loc_name=%E6%B2%B3%E5%8D%97 HTTP/1.1\r\n"
                                   "Host: x\r\nContent-Length: " + length + "\r\nContent-Length: " + length + "\r\n\r\n" + smuggled;
    RawHttpConnection connection(server.port());
    ASSERT_TRUE(connection.isConnected());
    ASSERT_TRUE(connection.send(framingPost("Content-Length: " + QByteArray::number(feedback.size()) + "\r\n", feedback)
                                + framingPost("Transfer-Encoding: chunked\r\n", chunked) + getWithBody + kHidden));
    ASSERT_TRUE(connection.waitUntil([&] { return connection.received().count("\"subcode\"") == 4 || connection.ended(); }, 15000));
    EXPECT_EQ(connection.answers(), 4) << connection.received().constData();
    EXPECT_EQ(connection.received().count("HTTP/1.1 200 OK"), 4) << connection.received().constData();
    EXPECT_EQ(connection.received().count("\"code\":0"), 4) << connection.received().constData();
    EXPECT_FALSE(connection.ended());
}

TEST_F(DevServerFramingTest, ABodyAwaitedWithContinueOrComingInPiecesIsServedOnce)
{
    const QByteArray feedback = "contact=13900000001&content=pieces";
    {
        SCOPED_TRACE("100 Continue");
        RawHttpConnection connection(server.port());
        ASSERT_TRUE(connection.send(framingPost("Expect: 100-continue\r\nContent-Length: " + QByteArray::number(feedback.size()) + "\r\n", {})));
        ASSERT_TRUE(connection.waitUntil([&] { return connection.received().contains("\r\n\r\n") || connection.ended(); }, 15000));
        EXPECT_EQ(connection.received(), "HTTP/1.1 100 Continue\r\n\r\n");
        ASSERT_TRUE(connection.send(feedback));
        ASSERT_TRUE(connection.waitUntil([&] { return connection.received().contains("\"subcode\"") || connection.ended(); }, 15000));
        EXPECT_EQ(connection.received().count("HTTP/1.1 100 Continue"), 1) << connection.received().constData();
        EXPECT_TRUE(connection.received().contains("HTTP/1.1 200 OK")) << connection.received().constData();
    }
    {
        SCOPED_TRACE("in pieces");
        RawHttpConnection connection(server.port());
        ASSERT_TRUE(connection.send(framingPost("Content-Length: " + QByteArray::number(feedback.size()) + "\r\n", {})));
        for (const QByteArray &piece : {feedback.first(10), feedback.sliced(10, 10), feedback.sliced(20)}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ASSERT_TRUE(connection.send(piece));
        }
        ASSERT_TRUE(connection.waitUntil([&] { return connection.received().contains("\"subcode\"") || connection.ended(); }, 15000));
        EXPECT_TRUE(connection.received().startsWith("HTTP/1.1 200 OK")) << connection.received().constData();
        EXPECT_TRUE(connection.received().contains("\"code\":0")) << connection.received().constData();
    }
}

// 128 clients send their header lines at once and then their bodies slowly, yet fast enough for the
// minimum rate: none of them holds a worker, so a fresh request is answered while every one of them is
// still connected (each would stay for the whole body deadline). A body slower than the minimum rate is
// let go with 408.
TEST_F(DevServerFramingTest, TricklingBodiesHoldNoWorkerAndABodyBelowTheMinimumRateIsLetGo)
{
    constexpr int kTricklers = 128;
    const QByteArray kilobyte(1024, 'x');
    // Each starts its body as soon as it is connected; then a kilobyte every quarter second, eight times
    // the minimum rate. Half declare their length, half send chunks.
    std::vector<std::unique_ptr<RawHttpConnection>> tricklers;
    std::atomic<int> trickling{0};
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const auto piece = [&](int i) { return i % 2 ? kilobyte : QByteArray("400\r\n" + kilobyte + "\r\n"); };
        for (int i = 0; i < kTricklers && !stop; ++i) {
            auto connection = std::make_unique<RawHttpConnection>(server.port());
            const QByteArray headers = i % 2 ? QByteArray("Content-Length: 1000000\r\n") : QByteArray("Transfer-Encoding: chunked\r\n");
            if (!connection->send(framingPost(headers, piece(i))))
                return;
            tricklers.push_back(std::move(connection));
            ++trickling;
        }
        while (!stop) {
            for (int i = 0; i < kTricklers; ++i)
                tricklers[size_t(i)]->send(piece(i));
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
    // Stopped however the test ends.
    struct StopOnExit
    {
        std::atomic<bool> &stop;
        std::thread &thread;
        void now()
        {
            stop = true;
            if (thread.joinable())
                thread.join();
        }
        ~StopOnExit() { now(); }
    } stopTrickling{stop, trickle};
    for (int waited = 0; trickling < kTricklers && waited < 60000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(trickling, kTricklers) << "not all connected";

    // One more whose body comes a byte at a time.
    RawHttpConnection slow(server.port());
    ASSERT_TRUE(slow.send(framingPost("Content-Length: 1000\r\n", "c")));

    const ApiClient::Answer answer = api->get("api/native_get_score_location", {{"wl", "li"}, {"score", "600"}}, "河南");
    int stillOpen = 0;
    for (const auto &t : tricklers)
        stillOpen += t->poll() ? 0 : 1;
    EXPECT_TRUE(answer.ok()) << answer.status;
    EXPECT_EQ(stillOpen, kTricklers) << "the fresh request was answered only after trickling bodies ended";

    const bool slowEnded = slow.waitUntil(
        [&] {
            slow.send("c");
            return slow.ended();
        },
        20000);
    stopTrickling.now();
    EXPECT_TRUE(slowEnded);
    EXPECT_TRUE(slow.received().startsWith("HTTP/1.1 408 ")) << slow.received().constData();
    for (const auto &t : tricklers)
        EXPECT_EQ(t->answers(), 0);
}

} // namespace
