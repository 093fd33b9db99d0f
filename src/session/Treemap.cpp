#include "session/Treemap.h"

#include <algorithm>
#include <limits>

namespace sweepora {
namespace {

// The worst aspect ratio of a strip of tiles with these areas laid along a side of length side.
double WorstRatio(double sum, double smallest, double largest, double side) {
    if (sum <= 0 || smallest <= 0)
        return std::numeric_limits<double>::infinity();
    const double side2 = side * side;
    const double sum2 = sum * sum;
    return std::max(side2 * largest / sum2, sum2 / (side2 * smallest));
}

} // namespace

std::vector<TileRect> SquarifiedLayout(std::span<const double> weights, TileRect area) {
    std::vector<TileRect> tiles(weights.size(), TileRect{area.x, area.y, 0, 0});
    double total = 0;
    for (double w : weights)
        if (w > 0)
            total += w;
    if (total <= 0 || area.width <= 0 || area.height <= 0)
        return tiles;
    const double scale = area.width * area.height / total;
    TileRect free = area;
    std::size_t start = 0;
    const std::size_t n = weights.size();
    while (start < n) {
        // Skip what takes no room; it keeps its empty rectangle at the free area's corner.
        if (weights[start] <= 0) {
            tiles[start] = TileRect{free.x, free.y, 0, 0};
            ++start;
            continue;
        }
        const double side = std::min(free.width, free.height);
        double sum = 0, smallest = 0, largest = 0;
        std::size_t end = start;
        // Grow the strip while its worst tile gets squarer.
        while (end < n) {
            const double a = std::max(0.0, weights[end]) * scale;
            if (a <= 0) {
                ++end;
                continue;
            }
            const double s = sum + a;
            const double lo = smallest > 0 ? std::min(smallest, a) : a;
            const double hi = std::max(largest, a);
            if (sum > 0 && WorstRatio(s, lo, hi, side) > WorstRatio(sum, smallest, largest, side))
                break;
            sum = s;
            smallest = lo;
            largest = hi;
            ++end;
        }
        // The last strip takes the whole free area, so rounding leaves no gap.
        const bool last = end >= n;
        if (free.width >= free.height) { // a column at the left
            const double thick = last ? free.width : std::min(free.width, sum / free.height);
            double y = free.y;
            for (std::size_t i = start; i < end; ++i) {
                const double a = std::max(0.0, weights[i]) * scale;
                const double h = thick > 0 ? a / thick : 0;
                tiles[i] = TileRect{free.x, y, a > 0 ? thick : 0, h};
                y += h;
            }
            free.x += thick;
            free.width = std::max(0.0, free.width - thick);
        } else { // a row at the top
            const double thick = last ? free.height : std::min(free.height, sum / free.width);
            double x = free.x;
            for (std::size_t i = start; i < end; ++i) {
                const double a = std::max(0.0, weights[i]) * scale;
                const double w = thick > 0 ? a / thick : 0;
                tiles[i] = TileRect{x, free.y, w, a > 0 ? thick : 0};
                x += w;
            }
            free.y += thick;
            free.height = std::max(0.0, free.height - thick);
        }
        start = end;
    }
    return tiles;
}

} // namespace sweepora
