#pragma once
// Forms give their sizes and places in twips: 15 twips make one pixel.

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// Pixels from twips.
constexpr int twips(int t) { return t / kTwipsPerPixel; }
// Twips from pixels.
constexpr int twipsOfPixels(int px) { return px * kTwipsPerPixel; }

}  // namespace ui
