#pragma once
// The squarified treemap's layout of one level: tiles whose areas follow their weights, as near
// to squares as the order allows. Plain arithmetic, no widgets.
#include <span>
#include <vector>

namespace sweepora {

struct TileRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// Lays the weights out in area, in their order, and returns one rectangle per weight: together
// they cover area without overlap, and each one's area is its weight's share of the total.
// Weights are best given largest first (the squarified order); a weight of 0 or below gets an
// empty rectangle. The same weights and area give the same rectangles.
std::vector<TileRect> SquarifiedLayout(std::span<const double> weights, TileRect area);

} // namespace sweepora
