#pragma once
// A picture with a black ring around it: copies tinted black are laid in a circle of the
// given radius, one every `accuracy` degrees, under the untinted picture at the centre.
#include <string>

#include "engine/display/display.h"

namespace pawlette {

struct StrokedImageOptions {
  double width = 1;     // ring radius
  double accuracy = 4;  // degrees between copies
};

// A plain group in parent, with its origin at the pictures' centre.
engine::GroupPtr newStrokedImage(engine::Group& parent, const std::string& file, double width, double height,
                                 const StrokedImageOptions& options = {});

}  // namespace pawlette
