// There is no windowing layer on Linux: the screen is a fixed one of
// 1920 x 1080 pixels at 15 twips a pixel, unless a thread puts a substitute
// in its place.
#include "platform/screen.h"

#include <memory>
#include <utility>

#include "platform/dynamic_object.h"

namespace brevantor {
namespace {

constexpr int kPixelsWide = 1920;
constexpr int kPixelsHigh = 1080;
constexpr int kTwipsPerPixel = 15;

// The substitute screen of this thread; empty when the fixed one is used.
ObjectRef& SubstituteScreen() {
  thread_local ObjectRef substitute;
  return substitute;
}

}  // namespace

ObjectRef CurrentScreen() {
  if (const ObjectRef& substitute = SubstituteScreen()) return substitute;
  auto screen = std::make_shared<DynamicObject>();
  screen->Set(u"Width", Variant::R4(static_cast<float>(kPixelsWide * kTwipsPerPixel)))
      .Set(u"Height", Variant::R4(static_cast<float>(kPixelsHigh * kTwipsPerPixel)))
      .Set(u"TwipsPerPixelX", Variant::R4(static_cast<float>(kTwipsPerPixel)))
      .Set(u"TwipsPerPixelY", Variant::R4(static_cast<float>(kTwipsPerPixel)));
  return screen;
}

ScreenStandIn::ScreenStandIn(ObjectRef screen)
    : previous_(std::exchange(SubstituteScreen(), std::move(screen))) {}

ScreenStandIn::~ScreenStandIn() { SubstituteScreen() = std::move(previous_); }

}  // namespace brevantor
