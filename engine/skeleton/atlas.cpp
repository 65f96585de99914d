/*
 * Turns atlas text into pages with loaded images and the regions packed in them, and maps points
 * of a region to page coordinates. Parsing goes line by line, with the current page and region
 * deciding who receives a property; blank lines end a page. Images are fetched after the whole
 * text is read, and sizes the text left out are filled in last. The result holds an atlas only
 * when at least one page was named and each page got its image.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>

#include "engine/render/imageops.h"
#include "engine/render/texture.h"

namespace engine::skeleton {

namespace {

// Dropping '\r' lets text with Windows line ends read the same. The result is a view into the
// caller's text, not a copy.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Empty pieces are kept so later values hold their position: "4,,7" gives "4", "" and "7", and an
// empty string gives one empty value.
std::vector<std::string_view> splitValues(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t comma = s.find(',', start);
    const size_t end = comma == std::string_view::npos ? s.size() : comma;
    out.push_back(trim(s.substr(start, end - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// A value that does not start with a number, or does not fit an int, leaves the 0 in place; "12px"
// reads as 12.
int toInt(std::string_view s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// The ints of a property, at least n of them (missing ones are 0).
std::vector<int> ints(const std::vector<std::string_view>& values, size_t n) {
  // Sized by the larger count, so callers can index up to n and surplus values still fit.
  std::vector<int> out(std::max(n, values.size()), 0);
  for (size_t i = 0; i < values.size(); ++i) out[i] = toInt(values[i]);
  return out;
}

void readPageProperty(AtlasPage& page, std::string_view key, const std::vector<std::string_view>& values) {
  if (key == "size") {
    const auto v = ints(values, 2);
    page.width = v[0];
    page.height = v[1];
  } else if (key == "filter") {
    page.linear = values.empty() || values[0] != "Nearest";
  } else if (key == "pma") {
    page.premultipliedAlpha = !values.empty() && values[0] == "true";
  }
  // format and repeat do not change how the app draws.
}

void readRegionProperty(AtlasRegion& r, std::string_view key, const std::vector<std::string_view>& values) {
  if (key == "bounds") {
    const auto v = ints(values, 4);
    r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
  } else if (key == "xy") {
    const auto v = ints(values, 2);
    r.x = v[0], r.y = v[1];
  } else if (key == "size") {
    const auto v = ints(values, 2);
    r.width = v[0], r.height = v[1];
  } else if (key == "offsets") {
    const auto v = ints(values, 4);
    r.offsetX = v[0], r.offsetY = v[1], r.originalWidth = v[2], r.originalHeight = v[3];
  } else if (key == "offset") {
    const auto v = ints(values, 2);
    r.offsetX = v[0], r.offsetY = v[1];
  } else if (key == "orig") {
    const auto v = ints(values, 2);
    r.originalWidth = v[0], r.originalHeight = v[1];
  } else if (key == "rotate") {
    const std::string_view v = values.empty() ? std::string_view{} : values[0];
    // Other values are degrees brought into 0..359, negatives included: -90 becomes 270 and 450
    // becomes 90.
    if (v == "true")
      r.degrees = 90;
    else if (v == "false")
      r.degrees = 0;
    else
      r.degrees = ((toInt(v) % 360) + 360) % 360;
  } else if (key == "index") {
    r.index = values.empty() ? -1 : toInt(values[0]);
  }
  // split, pad and custom values are for nine-patches and tools.
}

}  // namespace

// For a 100 x 40 region stored at 90 degrees, the image's top left (0, 0) lands at page offset (0,
// 100) and its top right (1, 0) at (0, 0), within an area 40 wide and 100 high. Angles without a
// case of their own are mapped as unrotated.
void AtlasRegion::pageUV(const AtlasPage& p, float s, float t, float& u, float& v) const {
  // The fallback of 1 keeps the divisions below defined for a page without a size.
  const float pw = p.width > 0 ? static_cast<float>(p.width) : 1.0f;
  const float ph = p.height > 0 ? static_cast<float>(p.height) : 1.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  float px = 0, py = 0;  // page pixels from the region's top-left corner
  switch (degrees) {
    case 90:  // stored turned a quarter counter-clockwise: the image's top runs up the left side
      px = t * h, py = (1 - s) * w;
      break;
    case 180:
      px = (1 - s) * w, py = (1 - t) * h;
      break;
    case 270:
      px = (1 - t) * h, py = s * w;
      break;
    default:
      px = s * w, py = t * h;
      break;
  }
  u = (static_cast<float>(x) + px) / pw;
  v = (static_cast<float>(y) + py) / ph;
}

Atlas::Result Atlas::parse(std::string_view text, const PageLoader& loader) {
  Result result;
  auto atlas = std::unique_ptr<Atlas>(new Atlas());
  AtlasPage* page = nullptr;
  AtlasRegion* region = nullptr;
  bool pageBreak = true;

  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t nl = text.find('\n', pos);
    const size_t end = nl == std::string_view::npos ? text.size() : nl;
    const std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) {
      pageBreak = true;
      region = nullptr;
      if (nl == std::string_view::npos) break;
      continue;
    }
    const size_t colon = line.find(':');
    // A line with a colon is a property only once a page exists; before that it is taken as the
    // page's name.
    if (colon != std::string_view::npos && page) {
      const std::string_view key = trim(line.substr(0, colon));
      const auto values = splitValues(trim(line.substr(colon + 1)));
      if (region)
        readRegionProperty(*region, key, values);
      else
        readPageProperty(*page, key, values);
    } else if (pageBreak || !page) {
      page = &atlas->pages_.emplace_back();
      page->name = std::string(line);
      region = nullptr;
      pageBreak = false;
    } else {
      region = &atlas->regions_.emplace_back();
      region->name = std::string(line);
      // Kept as an index because a later page can make pages_ reallocate, which would leave a
      // stored pointer dangling.
      region->page = static_cast<int>(atlas->pages_.size()) - 1;
      // Pointers into pages_ stay valid: no page is added while regions of this one are read.
    }
    if (nl == std::string_view::npos) break;
  }

  if (atlas->pages_.empty()) {
    result.error = "no page";
    return result;
  }
  // The first page without an image ends the loading, so the loader is not called for those after
  // it. An empty loader fails on the first page.
  for (auto& p : atlas->pages_) {
    p.texture = loader ? loader(p.name) : nullptr;
    if (!p.texture) {
      result.missingPage = p.name;
      return result;
    }
    // The renderer blends straight alpha; a page stored premultiplied is turned back once,
    // on a copy, since the loader may hand out a picture other owners share.
    if (p.premultipliedAlpha) {
      p.texture = imageops::copy(*p.texture);
      imageops::unpremultiply(*p.texture);
    }
    p.texture->setLinearFilter(p.linear);
    // One missing dimension replaces both with the image's own. This has to wait for the texture,
    // and pageUV divides by the outcome.
    if (p.width <= 0 || p.height <= 0) p.width = p.texture->width(), p.height = p.texture->height();
  }
  // Done after reading because a region's properties may come in any order. A region with only
  // "bounds: 2, 2, 64, 32" gets an original size of 64 x 32.
  for (auto& r : atlas->regions_) {
    if (r.originalWidth <= 0) r.originalWidth = r.width;
    if (r.originalHeight <= 0) r.originalHeight = r.height;
  }
  result.atlas = std::move(atlas);
  return result;
}

// The first match in file order wins when names repeat. The pointer refers into regions_, so it
// lasts no longer than the atlas.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  for (const auto& r : regions_)
    if (r.name == name) return &r;
  return nullptr;
}

// Regions given no index hold -1, so passing -1 finds those.
const AtlasRegion* Atlas::findRegion(std::string_view name, int index) const {
  for (const auto& r : regions_)
    if (r.index == index && r.name == name) return &r;
  return nullptr;
}

}  // namespace engine::skeleton
