#pragma once
// A two-picture toggle: it starts off, and each tap flips it and shows the matching picture.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display.h"

namespace pawlette {

struct ToggleButtonOptions {
  engine::Group* parent = nullptr;
  std::string onImage, offImage;  // resource paths
  double width = 0, height = 0;
  std::optional<double> x, y;
};

class ToggleButton : public engine::Group {
 public:
  void setValue(bool on);
  bool getValue() const { return on_; }
  const engine::ImagePtr& onImage() const { return on_image_; }
  const engine::ImagePtr& offImage() const { return off_image_; }

 private:
  friend std::shared_ptr<ToggleButton> newToggleButton(const ToggleButtonOptions& options);
  engine::ImagePtr on_image_, off_image_;
  bool on_ = false;
};

using ToggleButtonPtr = std::shared_ptr<ToggleButton>;

ToggleButtonPtr newToggleButton(const ToggleButtonOptions& options);

}  // namespace pawlette
