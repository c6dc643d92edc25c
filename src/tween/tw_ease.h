#pragma once

#include <functional>

namespace annelid::tween {

// An easing: progress in [0, 1] to eased progress. An empty one means linear.
using Ease = std::function<float(float)>;

// The easings chains are written with.
namespace TwEase {
float linear(float t);
float EaseInQuad(float t);
float EaseOutQuad(float t);
float EaseInOutQuad(float t);
}  // namespace TwEase

}  // namespace annelid::tween
