#pragma once
// Small pictures made in code for the effects tests.
#include <SDL.h>

#include <memory>

#include "engine/render/texture.h"

namespace effects_test {

// Fills the pixels [x0, x1) x [y0, y1) of t.
inline void fill(engine::Texture& t, int x0, int y0, int x1, int y1, SDL_Color c) {
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_FillRect(t.surface(), &r, SDL_MapRGBA(t.surface()->format, c.r, c.g, c.b, c.a));
  t.changed();
}

inline std::shared_ptr<engine::Texture> solid(int w, int h, SDL_Color c) {
  auto t = engine::Texture::blank(w, h);
  fill(*t, 0, 0, w, h, c);
  return t;
}

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

inline bool same(SDL_Color a, SDL_Color b, int tolerance = 2) {
  auto near = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

}  // namespace effects_test
