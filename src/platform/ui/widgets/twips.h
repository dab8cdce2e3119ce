#pragma once
// Forms give their sizes and places in twips: 15 twips make one pixel.

namespace ui {

constexpr int twips(int t) { return t / 15; }

}  // namespace ui
