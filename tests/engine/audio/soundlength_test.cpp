#include "engine/audio/soundlength.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/testing.h"

using testing_support::fixtures;
using testing_support::readText;

namespace {

std::string fixture(const std::string& name) { return readText(fixtures() / "audio" / name); }

TEST(SoundLength, WavIsExactFromItsDataChunk) {
  EXPECT_DOUBLE_EQ(*engine::decodedLengthMs(fixture("tone250.wav")), 250.0);
  EXPECT_DOUBLE_EQ(*engine::decodedLengthMs(fixture("tone1000.wav")), 1000.0);
}

TEST(SoundLength, Mp3CountsAudioFramesOnly) {
  // 0.5 s at 22050 Hz with the encoder's delay and padding: 22 frames of 576 samples. The
  // encoder's info frame before them holds no audio.
  const auto plain = engine::decodedLengthMs(fixture("tone500.mp3"));
  ASSERT_TRUE(plain);
  EXPECT_NEAR(*plain, 22 * 576 * 1000.0 / 22050, 1e-9);
  // The same stream behind an ID3v2 tag.
  EXPECT_DOUBLE_EQ(*engine::decodedLengthMs(fixture("tone500-id3.mp3")), *plain);
}

TEST(SoundLength, OggVorbisFromTheLastGranule) {
  EXPECT_NEAR(*engine::decodedLengthMs(fixture("tone500.ogg")), 500.0, 0.1);
}

TEST(SoundLength, RefusesWhatIsNoSound) {
  const std::string wav = fixture("tone250.wav");
  for (const std::string& bytes : {std::string(), fixture("notasound.wav"), wav.substr(0, 30),
                                   fixture("tone500.ogg").substr(0, 20), std::string("\xFF\xFB", 2)})
    EXPECT_FALSE(engine::decodedLengthMs(bytes)) << bytes.size() << " bytes";
  // A data chunk that claims more than the file holds counts what is there.
  EXPECT_DOUBLE_EQ(*engine::decodedLengthMs(wav.substr(0, 44 + 800)), 50.0);
}

}  // namespace
