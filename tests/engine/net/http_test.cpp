/*
 * Runs the HTTPS client against loopback servers and checks what completions report, which files
 * downloads leave behind and which connections are never made. The fixture owns one server and one
 * client configured for it. A request is started, its transfer settles, and a later poll runs the
 * completion; fetch wraps that cycle for a single URL, while tests of cancelling, delivery or
 * counting take the steps themselves. Where a connection must not happen at all, a plain TCP
 * listener stands at the target and shows whether anyone knocked.
 */
#include "engine/net/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/net/tcplineserver.h"
#include "tests/support/httpsserver.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;
using engine::net::HttpClient;
using engine::net::HttpLimits;
using engine::net::HttpResponse;
using testing_support::HttpsServer;

struct HttpTest : ::testing::Test {
  // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
  // server that is down.
  void SetUp() override { ASSERT_TRUE(server.running()) << "the loopback HTTPS server did not start"; }

  // Fetches url and runs the client until its one completion has run.
  HttpResponse fetch(const std::string& url, std::optional<HttpLimits> limits = std::nullopt) {
    // Stays empty if no completion runs, which tells that case apart from a response with default
    // values. The test then fails but still gets a response to inspect.
    std::optional<HttpResponse> got;
    client.request(url, [&](const HttpResponse& r) { got = r; }, limits);
    finish();
    EXPECT_TRUE(got) << url << ": no completion";
    return got.value_or(HttpResponse{});
  }

  // Settling only waits for transfers to end; the completions run in the poll after it. Leaving
  // out either step would make callers look at results too early.
  void finish() {
    EXPECT_TRUE(testing_support::settle(client));
    client.poll();
  }

  // Declared before the client, so it is built first and destroyed last: the client shuts down
  // while its server still exists.
  HttpsServer server;
  HttpClient client{HttpsServer::clientOptions()};
};

TEST_F(HttpTest, AServedFileArrivesWholeWithItsStatus) {
  server.put("/quillbeam/list.xml", "<moreapps/>");
  const auto r = fetch(server.url("/quillbeam/list.xml"));
  EXPECT_FALSE(r.isError) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "<moreapps/>");
  EXPECT_EQ(r.bytes, 11u);
}

// isError speaks of the transfer, not of the status code, so callers must check both.
TEST_F(HttpTest, AStatusPageIsAnAnswerAndNotAnError) {
  const auto r = fetch(server.url("/_/status?code=404"));
  EXPECT_FALSE(r.isError) << r.error;
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "status page");
}

TEST_F(HttpTest, TransfersThatMustNotCountAsAnAnswer) {
  const HttpLimits small{.connectTimeoutMs = 5000, .totalTimeoutMs = 10000, .maxBytes = 1000};
  // The total timeout of 300 ms is far below the 4000 ms the slow path takes to answer, while the
  // connect timeout stays generous.
  const HttpLimits hurried{.connectTimeoutMs = 5000, .totalTimeoutMs = 300, .maxBytes = 1000};
  struct Case {
    const char* what;
    std::string path;
    HttpLimits limits;
    const char* errorHolds;
  };
  const Case cases[] = {
      {"a body cut off before its announced length", "/_/cut?bytes=500", small, ""},
      {"a body past the cap with no length announced", "/_/big?bytes=5000", small, "larger than 1000 bytes"},
      {"a body past the cap announced up front", "/_/bigannounced?bytes=5000", small, "larger than 1000 bytes"},
      {"a body one byte past the cap", "/_/big?bytes=1001", small, "larger than 1000 bytes"},
      {"a server slower than the total timeout", "/_/slow?ms=4000", hurried, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = fetch(server.url(c.path), c.limits);
    EXPECT_TRUE(r.isError);
    // Some of these transfers do receive data before they fail; that part must not be handed on as
    // if it were a body.
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find(c.errorHolds), std::string::npos) << r.error;
  }
  // Exactly at the cap is still a whole answer.
  const auto atCap = fetch(server.url("/_/big?bytes=1000"), small);
  // The cap is inclusive: 1000 bytes pass with maxBytes at 1000, and 1001 failed above.
  EXPECT_FALSE(atCap.isError) << atCap.error;
  EXPECT_EQ(atCap.body.size(), 1000u);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttps) {
  server.put("/there.txt", "arrived");
  const auto followed = fetch(server.url("/_/redirect?to=/there.txt"));
  EXPECT_FALSE(followed.isError) << followed.error;
  EXPECT_EQ(followed.body, "arrived");

  // A plain server on this machine: a redirect to http must never reach it.
  engine::net::TcpLineServer plain;
  std::string error;
  // Port 0 lets the system choose a free port, which port() then reports for the redirect target.
  ASSERT_TRUE(plain.listen("127.0.0.1", 0, error)) << error;
  const std::string to = "http://127.0.0.1:" + std::to_string(plain.port()) + "/x";
  const auto refused = fetch(server.url("/_/redirect?to=" + to));
  EXPECT_TRUE(refused.isError);
  // An error alone could also come from a failed handshake with this plain server. No waiting
  // client shows that the connection was never opened.
  EXPECT_FALSE(plain.clientWaiting());
  EXPECT_TRUE(fetch(server.url("/_/redirecthttp")).isError);
}

TEST_F(HttpTest, OnlyHttpsAddressesAreAskedForAndTheAnswerWaitsForAPoll) {
  for (const char* url : {"http://127.0.0.1/x", "ftp://127.0.0.1/x", "file:///etc/hostname", "", "https:/"}) {
    SCOPED_TRACE(url);
    bool answered = false;
    HttpResponse got;
    client.request(url, [&](const HttpResponse& r) { answered = true, got = r; });
    EXPECT_FALSE(answered) << "answered inside request()";
    // One poll without settling is enough, because these addresses are refused before any transfer
    // begins. Even so, the completion is held back until here, so callers never get a callback
    // from inside request().
    client.poll();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(got.isError);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTest, AnUnverifiedPeerOrHostGetsNoRequest) {
  server.put("/a.txt", "a");
  // Without the authority that signed the server's certificate.
  HttpClient untrusting({.loopbackOnly = true});
  std::optional<HttpResponse> got;
  untrusting.request(server.url("/a.txt"), [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(testing_support::settle(untrusting));
  untrusting.poll();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->isError);

  // A certificate from the trusted authority, but for another host.
  HttpsServer elsewhere(HttpsServer::Certificate::ForAnotherHost);
  ASSERT_TRUE(elsewhere.running());
  elsewhere.put("/a.txt", "a");
  // This client does trust the signing authority, so the mismatched host name is the reason for
  // the failure.
  EXPECT_TRUE(fetch(elsewhere.url("/a.txt")).isError);

  // Verification fails during the handshake, before any HTTP is sent, so neither server may have
  // logged a request.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(HttpTest, ADownloadLandsInANewFileAndAFailedOneLeavesNone) {
  testing_support::TempDir dir;
  server.put("/pic.jpg", "JPEGDATA");
  // A stale file and a link at the names: replaced, never written through.
  testing_support::writeText(dir / "outside.txt", "keep");
  fs::create_symlink(dir / "outside.txt", dir / "linked.part");
  testing_support::writeText(dir / "stale.part", "old old old");

  // The first name lies in a directory that does not exist yet, which the download has to create.
  for (const char* name : {"new/pic.part", "linked.part", "stale.part"}) {
    SCOPED_TRACE(name);
    std::optional<HttpResponse> got;
    client.download(server.url("/pic.jpg"), dir / name, [&](const HttpResponse& r) { got = r; });
    finish();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->isError) << got->error;
    EXPECT_EQ(got->file, dir / name);
    EXPECT_FALSE(fs::is_symlink(dir / name));
    EXPECT_EQ(testing_support::readText(dir / name), "JPEGDATA");
    // Masked to the permission bits, the mode must be exactly 0600: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(fs::status(dir / name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_EQ(testing_support::readText(dir / "outside.txt"), "keep");

  // One transfer breaks off early and the other passes the 1000-byte cap.
  for (const char* path : {"/_/cut?bytes=300", "/_/big?bytes=2000"}) {
    SCOPED_TRACE(path);
    std::optional<HttpResponse> got;
    client.download(server.url(path), dir / "failed.part", [&](const HttpResponse& r) { got = r; },
                    HttpLimits{.maxBytes = 1000});
    finish();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->isError);
    EXPECT_FALSE(fs::exists(dir / "failed.part"));
  }
}

TEST_F(HttpTest, ACancelledTransferNeverCompletesAndLeavesNoFile) {
  testing_support::TempDir dir;
  server.put("/pic.jpg", "JPEGDATA");
  int completions = 0;
  const auto slow = client.request(server.url("/_/slow?ms=300"), [&](const HttpResponse&) { ++completions; });
  const auto onWire = client.download(server.url("/_/slow?ms=300"), dir / "a.part", [&](const HttpResponse&) { ++completions; });
  // The file is there as soon as download() returns, before the server has answered, so cancelling
  // has to remove it.
  EXPECT_TRUE(fs::exists(dir / "a.part"));
  client.cancel(slow);
  client.cancel(onWire);
  EXPECT_FALSE(fs::exists(dir / "a.part"));

  // Ended but not yet delivered: the file goes with the completion.
  const auto ended = client.download(server.url("/pic.jpg"), dir / "b.part", [&](const HttpResponse&) { ++completions; });
  ASSERT_TRUE(testing_support::settle(client));
  // A transfer that has ended still counts as pending until a poll delivers it, and can be
  // cancelled until then.
  EXPECT_EQ(client.pending(), 1u);
  client.cancel(ended);
  client.cancel(ended);  // twice, and unknown ids, are nothing
  client.cancel(12345);
  EXPECT_FALSE(fs::exists(dir / "b.part"));
  EXPECT_EQ(client.pending(), 0u);
  client.poll();
  EXPECT_EQ(completions, 0);
}

TEST_F(HttpTest, ACompletionMayCancelAnotherThatEndedInTheSamePoll) {
  server.put("/a.txt", "a");
  int heard = 0;
  engine::net::RequestId ids[2] = {0, 0};
  // Each callback takes the other index by value, since i changes and is gone when the callbacks
  // run. The ids are read through a reference, because the second is not known when the first
  // callback is made.
  for (int i = 0; i < 2; ++i)
    ids[i] = client.request(server.url("/a.txt"), [&, other = 1 - i](const HttpResponse&) {
      ++heard;
      client.cancel(ids[other]);
    });
  ASSERT_TRUE(testing_support::settle(client));
  EXPECT_EQ(client.pending(), 2u);
  client.poll();
  // Whichever completion runs first removes the other, so poll() must cope with its set of
  // finished transfers changing during delivery.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpTest, AClientDestroyedMidTransferEndsItQuietly) {
  testing_support::TempDir dir;
  bool completed = false;
  {
    // The inner scope destroys the client without a poll. Its destructor has to drop the
    // completion and delete the partial file.
    HttpClient shortLived(HttpsServer::clientOptions());
    shortLived.download(server.url("/_/slow?ms=300"), dir / "c.part", [&](const HttpResponse&) { completed = true; });
  }
  EXPECT_FALSE(completed);
  EXPECT_FALSE(fs::exists(dir / "c.part"));
}

TEST_F(HttpTest, EveryTransferStartedIsCounted) {
  // The counter is shared by the whole process and other tests add to it, so just the difference
  // is checked. The refused http address counts too.
  const auto before = HttpClient::startedInProcess();
  client.request("http://refused.invalid/", {});
  client.request(server.url("/a"), {});
  EXPECT_EQ(HttpClient::startedInProcess(), before + 2);
  finish();
}

TEST_F(HttpTest, PolledEachFrameItAnswersInsideTheRuntimesFrames) {
  testing_support::HeadlessApp app;
  server.put("/a.txt", "framed");
  client.pollEachFrame(*app);
  std::string body;
  client.request(server.url("/a.txt"), [&](const HttpResponse& r) { body = r.body; });
  ASSERT_TRUE(testing_support::settle(client));
  // The transfer has ended, but the completion waits for the app's next frame, which does the
  // polling.
  EXPECT_EQ(body, "");
  app->frame();
  EXPECT_EQ(body, "framed");
}

// This machine's first address that is not loopback, if it has one.
std::optional<std::string> ownOutsideAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface can be listed without an address, so the null check must come before the family
    // is read.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    found = text;
  }
  // The address was copied into a string, so it outlives the list freed here.
  freeifaddrs(list);
  return found;
}

TEST_F(HttpTest, ALoopbackOnlyClientConnectsToNothingElse) {
  // The machine's own outside address keeps the attempt on this machine, whatever happens.
  const auto address = ownOutsideAddress();
  if (!address) GTEST_SKIP() << "this machine has no address besides loopback";
  engine::net::TcpLineServer listener;
  std::string error;
  // Listening on every interface makes the outside address reachable, so a missing connection is
  // the client's own refusal.
  ASSERT_TRUE(listener.listen("0.0.0.0", 0, error)) << error;
  const auto r = fetch("https://" + *address + ":" + std::to_string(listener.port()) + "/x",
                       HttpLimits{.connectTimeoutMs = 2000, .totalTimeoutMs = 3000});
  EXPECT_TRUE(r.isError);
  EXPECT_FALSE(listener.clientWaiting());
}

}  // namespace
