#pragma once
// What the app expects of its pack: the files it opens by name, the sizes it draws pictures
// at, the animations it asks its skeletons for, the voices, strings and fonts it looks up.
// Each screen or game that names a resource adds it here, so the validator keeps the pack
// and the code in step.
#include <string>
#include <vector>

#include "core/libs/localize.h"

namespace pawlette::packcheck {

// The languages every string and voice must come in.
const std::vector<std::string>& languages();

// Pack files the app opens by a fixed name.
const std::vector<std::string>& requiredFiles();

struct ImageSize {
  std::string file;
  double width, height;  // the size the app draws it at; the file may be off by one unit of rounding
};
const std::vector<ImageSize>& imageSizes();

struct SkeletonNeed {
  std::string skeleton;  // the skeleton JSON
  std::vector<std::string> animations;
};
const std::vector<SkeletonNeed>& skeletonNeeds();

struct ParticleNeed {
  std::string definition;
  bool burst;  // true: a finite duration; false: emits until stopped
};
const std::vector<ParticleNeed>& particleNeeds();

// Voice files every language folder under resource/speech/ must hold (without ".mp3").
const std::vector<std::string>& voiceIds();

// Keys the code looks up in resource/strings.lan.
const std::vector<std::string>& stringKeys();

// Font names the app's texts ask for; each must be in resource/fonts/fonts.json.
const std::vector<std::string>& fontNames();

// The fonts a key of resource/strings.lan is drawn in. A key not listed may be drawn in any
// of fontNames(); an empty list means the system draws it (its alerts).
struct TextFonts {
  std::string key;
  std::vector<std::string> fonts;
};
const std::vector<TextFonts>& textFonts();

// A layer file a screen builds: the folder its items' files are named from (when that is not
// the file's own folder) and the ids the screen looks up in it.
struct LayerNeed {
  std::string file;
  std::string folder;  // ending in "/"
  std::vector<std::string> ids;
};
const std::vector<LayerNeed>& layerNeeds();

// The main menu's layer files, each with its numeric `zoom`.
const std::vector<std::string>& menuLayers();

// The floor screen's layer files, with their doors and touchable things.
const std::vector<std::string>& floorLayers();

// The per-language font substitutions start-up installs.
const std::vector<FontRule>& fontSubstitutions();

}  // namespace pawlette::packcheck
