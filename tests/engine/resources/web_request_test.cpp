/*
 * Checks WebRequest::Get against real files in a scratch folder that SetUp fills and registers as
 * the streaming-assets root. A new request reports nothing; the next engine::Resources::Tick()
 * completes it with either content or an error. The tests therefore call Get, then Tick, then read
 * the result. secret.txt lies beside the root, not under it, so the refusal cases point at a file
 * that does exist.
 */
#include "engine/resources/web_request.h"

#include <gtest/gtest.h>

#include "../prefs/scratch_folder.h"
#include "engine/resources/resources.h"

namespace {
using engine::WebRequest;
using testing_support::ScratchFolder;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("streaming/Helicopter/AircraftList.txt", "gamma;delta");
    // The byte-order mark is a separate literal because a hex escape takes in every hex digit
    // after it: "\xBFa" would swallow the "a". The file holds 3 + 5 = 8 bytes, which Bytes()
    // keeps, while Text() drops the mark.
    folder_.Write("streaming/Helicopter/With Space/livery.txt",
                  "\xEF\xBB\xBF"
                  "a;b;c");
    // The explicit length of 6 keeps the NUL and the byte after it; a plain C string would end
    // after "PNG".
    folder_.Write("streaming/icon.png", std::string("\x89PNG\0\x01", 6));
    folder_.Write("secret.txt", "secret");
    engine::Resources::SetStreamingAssetsPath(folder_.Path() / "streaming");
    streaming_ = engine::Resources::StreamingAssetsPath();
  }
  ScratchFolder folder_;
  std::string streaming_;
};

TEST_F(WebRequestTest, FileRequestCompletesOnTheNextTick) {
  engine::Resources::Tick();  // a tick before the request does not count for it
  const WebRequest request =
      WebRequest::Get("file://" + streaming_ + "/Helicopter/AircraftList.txt");
  EXPECT_FALSE(request.IsDone());
  EXPECT_EQ(request.Text(), "");
  EXPECT_EQ(request.Error(), "");
  engine::Resources::Tick();
  ASSERT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "");
  EXPECT_EQ(request.Text(), "gamma;delta");
  EXPECT_EQ(request.Bytes().size(), 11u);
}

TEST_F(WebRequestTest, LocationFormsThatAreServed) {
  struct Case {
    std::string url;
    std::string text;
    std::size_t bytes;
  };
  // Covers a raw and a percent-encoded space, an upper-case scheme with the host "localhost", and
  // a ".." that climbs out of Helicopter but still ends inside the root.
  const Case cases[] = {
      {"file://" + streaming_ + "/Helicopter/With Space/livery.txt", "a;b;c", 8},
      {"file://" + streaming_ + "/Helicopter/With%20Space/livery.txt", "a;b;c", 8},
      {"FILE://localhost" + streaming_ + "/Helicopter/AircraftList.txt", "gamma;delta", 11},
      {"file://" + streaming_ + "/Helicopter/../icon.png", std::string("\x89PNG\0\x01", 6), 6},
  };
  for (const Case& c : cases) {
    const WebRequest request = WebRequest::Get(c.url);
    engine::Resources::Tick();
    EXPECT_EQ(request.Error(), "") << c.url;
    EXPECT_EQ(request.Text(), c.text) << c.url;
    EXPECT_EQ(request.Bytes().size(), c.bytes) << c.url;
  }
}

TEST_F(WebRequestTest, FailuresCompleteWithAnErrorText) {
  struct Case {
    std::string url;
    std::string errorPart;
  };
  // Both spellings of ".." must be refused, so %2E%2E has to be decoded before the folder check. A
  // bare path, a foreign host and a directory fail too, each with its own message.
  const Case cases[] = {
      {"http://example.com/list.txt", "only file:// locations"},
      {"https://example.com/list.txt", "only file:// locations"},
      {"jar:file:///app.apk!/assets/list.txt", "only file:// locations"},
      {streaming_ + "/Helicopter/AircraftList.txt", "not a URL"},
      {"file://otherhost" + streaming_ + "/Helicopter/AircraftList.txt", "only local"},
      {"file://" + (folder_.Path() / "secret.txt").string(), "outside the streaming-assets folder"},
      {"file://" + streaming_ + "/../secret.txt", "outside the streaming-assets folder"},
      {"file://" + streaming_ + "/%2E%2E/secret.txt", "outside the streaming-assets folder"},
      {"file://" + streaming_ + "/Helicopter/x%00.txt", "NUL byte"},
      {"file://" + streaming_ + "/Helicopter/Missing.txt", "no readable file"},
      {"file://" + streaming_ + "/Helicopter", "no readable file"},
  };
  for (const Case& c : cases) {
    const WebRequest request = WebRequest::Get(c.url);
    EXPECT_FALSE(request.IsDone()) << c.url;
    EXPECT_EQ(request.Error(), "") << c.url;
    engine::Resources::Tick();
    ASSERT_TRUE(request.IsDone()) << c.url;
    EXPECT_NE(request.Error().find(c.errorPart), std::string::npos)
        << c.url << ": " << request.Error();
    EXPECT_EQ(request.Text(), "") << c.url;
    EXPECT_TRUE(request.Bytes().empty()) << c.url;
  }
  // A request that was never started does not pass for an empty success.
  const WebRequest never;
  engine::Resources::Tick();
  EXPECT_NE(never.Error(), "");
}

}  // namespace
