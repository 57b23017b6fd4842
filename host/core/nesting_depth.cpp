#include "host/core/nesting_depth.h"

#include <algorithm>
#include <cstddef>
#include <utility>

std::vector<int> NestingDepths(const std::vector<std::vector<int>>& inner) {
    enum State { NEW, OPEN, DONE };
    std::vector<State> state(inner.size(), NEW);
    std::vector<int> depth(inner.size(), 0);
    for (std::size_t start = 0; start < inner.size(); ++start) {
        // Items with the index of the next holding to visit.
        std::vector<std::pair<std::size_t, std::size_t>> stack{{start, 0}};
        while (!stack.empty()) {
            auto& [k, next] = stack.back();
            if (state[k] == DONE || (next == 0 && state[k] == OPEN)) {
                stack.pop_back();
                continue;
            }
            state[k] = OPEN;
            if (next < inner[k].size()) {
                auto held = static_cast<std::size_t>(inner[k][next++]);
                if (state[held] == NEW) stack.emplace_back(held, 0);
                continue;
            }
            // An item still open holds this one: that holding closes a cycle.
            for (int held : inner[k])
                if (state[static_cast<std::size_t>(held)] == DONE)
                    depth[k] = std::max(depth[k], depth[static_cast<std::size_t>(held)] + 1);
            state[k] = DONE;
            stack.pop_back();
        }
    }
    return depth;
}
