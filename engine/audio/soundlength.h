#pragma once
// The decoded length of a sound file from its bytes alone, without an audio device: RIFF
// WAVE (the data chunk over the byte rate), MPEG audio (frames counted one by one, after an
// ID3v2 tag, leaving out a Xing/Info/VBRI header frame) and Ogg Vorbis (the last page's
// granule position over the sample rate). The simulated audio backend plays sounds for
// this long. Bytes come from resource files, so every read is bounds-checked.
#include <optional>
#include <string_view>

namespace engine {

// Milliseconds, or nothing when the bytes are none of the three formats.
std::optional<double> decodedLengthMs(std::string_view bytes);

std::optional<double> wavLengthMs(std::string_view bytes);
std::optional<double> mp3LengthMs(std::string_view bytes);
std::optional<double> oggVorbisLengthMs(std::string_view bytes);

}  // namespace engine
