/*
 * Finds how long a sound lasts from its headers, without decoding a sample. decodedLengthMs looks
 * at the leading tag and hands the whole buffer to one of three parsers, with MPEG audio as the
 * fallback because it has no fixed signature at the start. The parsers share bounded helpers for
 * numbers and tags, give nothing when a field they need is missing, and keep no state between
 * calls.
 */
#include "engine/audio/soundlength.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Little-endian reads that give nothing past the end.
std::optional<uint32_t> le(std::string_view b, size_t at, int bytes) {
  // The first test must come before the subtraction: with at beyond the end, the unsigned
  // difference would wrap to a huge count and the read would go ahead.
  if (at > b.size() || b.size() - at < static_cast<size_t>(bytes)) return std::nullopt;
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return static_cast<uint32_t>(v);
}

bool tagAt(std::string_view b, size_t at, std::string_view tag) {
  return at <= b.size() && b.size() - at >= tag.size() && b.substr(at, tag.size()) == tag;
}

unsigned char byteAt(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }

}  // namespace

std::optional<double> wavLengthMs(std::string_view b) {
  if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return std::nullopt;
  std::optional<uint32_t> format, rate, byteRate, blockAlign;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const uint64_t size = *le(b, at + 4, 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      format = le(b, body, 2);
      rate = le(b, body + 4, 4);
      byteRate = le(b, body + 8, 4);
      blockAlign = le(b, body + 12, 2);
    } else if (id == "data") {
      // The format chunk has to come before the data chunk, since the length is worked out as soon
      // as the data is met.
      if (!format || !rate || !byteRate || !blockAlign || *rate == 0) return std::nullopt;
      // A streamed file may give a size larger than what is there.
      const uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
      const bool pcm = *format == 1 || *format == 3 || *format == 0xFFFE;
      // Whole blocks only: 176400 bytes in blocks of 4 at 44100 Hz are 44100 sample frames, or
      // 1000 ms. Other formats use the byte rate below.
      if (pcm && *blockAlign > 0) return static_cast<double>(bytes / *blockAlign) * 1000.0 / *rate;
      if (*byteRate == 0) return std::nullopt;
      return static_cast<double>(bytes) * 1000.0 / *byteRate;
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

namespace {

struct MpegFrame {
  size_t length = 0;
  int samples = 0;
  int rate = 0;
  int version = 0;  // 1, 2, or 25 for MPEG 2.5
  int layer = 0;
  bool mono = false;
};

std::optional<MpegFrame> mpegFrameAt(std::string_view b, size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  const unsigned char h1 = byteAt(b, at + 1), h2 = byteAt(b, at + 2), h3 = byteAt(b, at + 3);
  if (byteAt(b, at) != 0xFF || (h1 & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (h1 >> 3) & 3, layerBits = (h1 >> 1) & 3;
  const int bitrateIndex = h2 >> 4, rateIndex = (h2 >> 2) & 3, padding = (h2 >> 1) & 1;
  // These values are reserved or, for bitrate index 0, leave the bitrate unstated, so no length
  // could be worked out. Refusing index 15 also keeps the table lookup in range, as its rows have
  // 15 entries.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3] = {44100, 48000, 32000};
  MpegFrame f;
  f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  f.layer = 4 - layerBits;
  f.rate = kRates[rateIndex] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
  f.mono = ((h3 >> 6) & 3) == 3;
  const long bitrate = kBitrates[f.version == 1 ? 0 : 1][f.layer - 1][bitrateIndex] * 1000L;
  if (f.layer == 1) {
    f.samples = 384;
    f.length = static_cast<size_t>((12 * bitrate / f.rate + padding) * 4);
  } else if (f.layer == 2 || f.version == 1) {
    f.samples = 1152;
    // At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes, or 418 with
    // padding.
    f.length = static_cast<size_t>(144 * bitrate / f.rate + padding);
  } else {
    f.samples = 576;
    f.length = static_cast<size_t>(72 * bitrate / f.rate + padding);
  }
  // mp3LengthMs steps forward by this length, so it must never be zero.
  if (f.length < 4) return std::nullopt;
  return f;
}

// The first frame of an encoder may only describe the stream (no audio of its own).
bool isInfoFrame(std::string_view b, size_t at, const MpegFrame& f) {
  if (f.layer != 3) return false;
  // The Xing or Info tag follows the 4 header bytes and the side information, whose size depends
  // on version and channels: 36 bytes in for MPEG 1 stereo. VBRI is looked for 36 bytes in
  // whatever the frame.
  const size_t side = f.version == 1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
  return tagAt(b, at + 4 + side, "Xing") || tagAt(b, at + 4 + side, "Info") || tagAt(b, at + 4 + 32, "VBRI");
}

size_t afterId3v2(std::string_view b) {
  if (!tagAt(b, 0, "ID3") || b.size() < 10) return 0;
  size_t size = 0;
  // Each byte carries seven bits: 00 00 02 01 is 2 * 128 + 1 = 257. The size leaves out the
  // ten-byte header and the footer.
  for (int i = 6; i < 10; ++i) size = (size << 7) | (byteAt(b, i) & 0x7F);
  const bool footer = (byteAt(b, 5) & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

}  // namespace

std::optional<double> mp3LengthMs(std::string_view b) {
  size_t at = afterId3v2(b);
  // The first frame is a header whose successor is a header too (or the file's end), so a
  // stray 0xFF in padding is not taken for audio.
  std::optional<MpegFrame> first;
  for (; at + 4 <= b.size(); ++at) {
    first = mpegFrameAt(b, at);
    if (!first) continue;
    const size_t next = at + first->length;
    if (next >= b.size() || mpegFrameAt(b, next)) break;
    // Without this, a search that runs off the end would leave its last rejected candidate in
    // first and pass the test below.
    first.reset();
  }
  if (!first) return std::nullopt;
  double ms = 0;
  int frames = 0;
  bool leading = true;
  // Ends at the first bytes that are no frame header, such as a tag after the audio, and keeps
  // what was counted so far.
  while (auto f = mpegFrameAt(b, at)) {
    if (f->length > b.size() - at) break;  // a truncated last frame is not decoded
    if (!(leading && isInfoFrame(b, at, *f))) {
      ms += f->samples * 1000.0 / f->rate;
      ++frames;
    }
    leading = false;
    at += f->length;
  }
  if (frames == 0) return std::nullopt;
  return ms;
}

std::optional<double> oggVorbisLengthMs(std::string_view b) {
  if (!tagAt(b, 0, "OggS")) return std::nullopt;
  const auto segments = le(b, 26, 1);
  if (!segments) return std::nullopt;
  const size_t packet = 27 + *segments;
  if (!tagAt(b, packet, "\x01vorbis")) return std::nullopt;
  const auto rate = le(b, packet + 12, 4);
  if (!rate || *rate == 0) return std::nullopt;
  // The last page that ends a packet carries the stream's length in samples.
  size_t at = b.size();
  while (at > 0) {
    at = b.rfind("OggS", at - 1);
    if (at == std::string_view::npos) break;
    const auto low = le(b, at + 6, 4), high = le(b, at + 10, 4);
    if (!low || !high || byteAt(b, at + 4) != 0) continue;
    const uint64_t granule = (static_cast<uint64_t>(*high) << 32) | *low;
    // All ones marks a page on which no packet ends, so an earlier page is tried.
    if (granule == UINT64_MAX) continue;
    return static_cast<double>(granule) * 1000.0 / *rate;
  }
  return std::nullopt;
}

std::optional<double> decodedLengthMs(std::string_view bytes) {
  if (tagAt(bytes, 0, "RIFF")) return wavLengthMs(bytes);
  if (tagAt(bytes, 0, "OggS")) return oggVorbisLengthMs(bytes);
  return mp3LengthMs(bytes);
}

}  // namespace engine
