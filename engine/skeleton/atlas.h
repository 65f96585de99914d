#pragma once
// The text texture atlas of skeletal animations: one or more pages (an image each) holding
// packed regions. Both the current layout ("bounds", "offsets") and the older one ("xy",
// "size", "orig", "offset") are read. Page images come from a loader the caller gives, so
// the atlas itself never decides where files live.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::skeleton {

struct AtlasPage {
  std::string name;  // the image name as written in the atlas
  int width = 0, height = 0;
  bool linear = true;  // filter: Linear (true) or Nearest
  bool premultipliedAlpha = false;  // as stored; the texture below is straight alpha either way
  std::shared_ptr<Texture> texture;
};

// One packed image. x, y, width, height are in page pixels, width and height being the
// image's own size (a region stored rotated by 90 degrees covers height x width of the page).
// The original (unstripped) image is originalWidth x originalHeight; the packed pixels start
// offsetX from its left and offsetY from its bottom.
struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int degrees = 0;  // counter-clockwise rotation of the stored image in the page: 0, 90, 180, 270
  int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
  int index = -1;

  // Texture coordinates of the point (s, t) of the packed image, s to the right and t down,
  // both 0..1 over the packed pixels, with the stored rotation undone.
  void pageUV(const AtlasPage& p, float s, float t, float& u, float& v) const;
};

class Atlas {
 public:
  // Gives the image of a page from its name, or null when it cannot be read.
  using PageLoader = std::function<std::shared_ptr<Texture>(const std::string& pageName)>;

  struct Result {
    std::unique_ptr<Atlas> atlas;  // null on failure
    std::string missingPage;       // the page whose image could not be loaded, if that failed
    std::string error;             // what went wrong otherwise
  };

  // Reads atlas text. A loader that returns null for a page fails the whole atlas, since a
  // skeleton drawn with holes in it is worse than none.
  static Result parse(std::string_view text, const PageLoader& loader);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  const AtlasRegion* findRegion(std::string_view name) const;
  // The region of that name with that index (older atlases number the images of a sequence
  // this way rather than in their names).
  const AtlasRegion* findRegion(std::string_view name, int index) const;

 private:
  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace engine::skeleton
