// The screen in twips: its size in pixels from the system metrics, at 1440
// twips an inch (15 a pixel at 96 dpi).
#include "platform/screen.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <memory>
#include <utility>

#include "platform/dynamic_object.h"

namespace brevantor {
namespace {

constexpr int kTwipsPerInch = 1440;

ObjectRef& SubstituteScreen() {
  thread_local ObjectRef substitute;
  return substitute;
}

// Twips a pixel in one direction, from the screen's logical pixels an inch.
float TwipsPerPixel(int index) {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    int value = GetDeviceCaps(screen, index);
    if (value > 0) dpi = value;
    ReleaseDC(nullptr, screen);
  }
  return static_cast<float>(kTwipsPerInch) / static_cast<float>(dpi);
}

}  // namespace

ObjectRef CurrentScreen() {
  if (const ObjectRef& substitute = SubstituteScreen()) return substitute;
  float twips_x = TwipsPerPixel(LOGPIXELSX);
  float twips_y = TwipsPerPixel(LOGPIXELSY);
  auto screen = std::make_shared<DynamicObject>();
  screen->Set(u"Width", Variant::R4(static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * twips_x))
      .Set(u"Height", Variant::R4(static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * twips_y))
      .Set(u"TwipsPerPixelX", Variant::R4(twips_x))
      .Set(u"TwipsPerPixelY", Variant::R4(twips_y));
  return screen;
}

ScreenStandIn::ScreenStandIn(ObjectRef screen)
    : previous_(std::exchange(SubstituteScreen(), std::move(screen))) {}

ScreenStandIn::~ScreenStandIn() { SubstituteScreen() = std::move(previous_); }

}  // namespace brevantor
