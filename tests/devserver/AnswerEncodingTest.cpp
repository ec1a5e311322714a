/*
 * Checks the choice of Brotli first on the header parser alone and then over HTTP. The second test
 * starts a server process of its own and asks it with a client that leaves bodies undecoded, so
 * that the answer is seen as sent. It then repeats the large request with a decoding client to see
 * that the content survives.
 */
#include "AnswerEncoding.h"
#include "DevServerProcess.h"

#include <gtest/gtest.h>

#include <httplib.h>

TEST(AnswerEncoding, ReadsWhetherAClientAcceptsBrotli)
{
    // The name must match whole, in any case and with spaces around it, so "brotli" and "x-br" do
    // not count. A weight must be a number above 0: 0.001 accepts, 0.0 and "zero" refuse. Empty
    // items, as in ",,br", are passed over.
    const std::pair<const char *, bool> cases[] = {
        {"gzip, deflate, br", true}, {"br", true},          {" BR ;q=0.5", true},   {"gzip;q=1, br;Q=0.001", true},
        {"", false},                 {"gzip, deflate", false}, {"br;q=0", false},  {"br ; q=0.0, gzip", false},
        {"brotli", false},           {"x-br", false},        {"br;q=zero", false}, {",,br", true},
    };
    for (const auto &[header, accepts] : cases)
        EXPECT_EQ(AnswerEncoding::acceptsBrotli(header), accepts) << '"' << header << '"';
}

// The stand-in server's large answers (a page of schools) go compressed, its small ones (an
// error envelope, the start page) as they are.
TEST(AnswerEncoding, TheStandInServerCompressesOnlyItsLargeAnswers)
{
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    httplib::Client raw("127.0.0.1", server.port());
    raw.set_decompress(false);
    const httplib::Headers accept{{"Accept-Encoding", "gzip, deflate, br"}};

    const auto search = raw.Get("/api/search_school?keyword=%E5%A4%A7%E5%AD%A6&start=0&count=50&loc_name=(null)", accept);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->status, 200);
    EXPECT_EQ(search->get_header_value("Content-Encoding"), "br");

    const auto missing = raw.Get("/api/no_such_route", accept);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // get_header_value gives an empty string for a header that is not there.
    EXPECT_EQ(missing->get_header_value("Content-Encoding"), "");
    EXPECT_NE(missing->body.find("\"code\":404"), std::string::npos) << missing->body;

    const auto home = raw.Get("/", accept);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->get_header_value("Content-Encoding"), "");
    EXPECT_NE(home->body.find("<h1>"), std::string::npos);

    // Decoded by the client, the compressed page is the whole JSON answer.
    httplib::Client decoding("127.0.0.1", server.port());
    const auto decoded = decoding.Get("/api/search_school?keyword=%E5%A4%A7%E5%AD%A6&start=0&count=50&loc_name=(null)", accept);
    ASSERT_TRUE(decoded);
    // The decoded size is above the limit from which answers are compressed; the first and last
    // characters then show that neither end was lost.
    EXPECT_GT(decoded->body.size(), AnswerEncoding::kCompressFrom);
    EXPECT_EQ(decoded->body.front(), '{');
    EXPECT_EQ(decoded->body.back(), '}');
}
