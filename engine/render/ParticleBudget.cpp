/*
 * Visits demands from smallest to largest, offering each an even part of what remains, so whatever
 * a small demand leaves over passes to the larger ones. Demands {10, 100, 40} with budget 90 get
 * offers of 30, 40 and 40 and yield {10, 40, 40}.
 */
#include "engine/render/ParticleBudget.h"

#include <algorithm>
#include <numeric>

namespace engine {

std::vector<int> ParticleBudget::Share(const std::vector<int>& demands, int budget) {
    std::vector<int> shares(demands.size(), 0);
    std::vector<std::size_t> order(demands.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return demands[a] < demands[b]; });
    long long remaining = std::max(budget, 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const long long fair = remaining / static_cast<long long>(order.size() - k);
        const long long wanted = std::max(demands[order[k]], 0);
        const long long given = std::min(wanted, fair);
        shares[order[k]] = static_cast<int>(given);
        remaining -= given;
    }
    return shares;
}

} // namespace engine
