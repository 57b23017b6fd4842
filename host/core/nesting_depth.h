// How deep the items of a graph of holdings nest, for the limits on what follows holdings
// recursively: a scene file's references, a JSON scene's maps and materials naming each other.
#pragma once

#include <vector>

/// For each item k, the number of holdings on the longest chain that starts at it, where
/// `inner[k]` lists the items k holds. A holding that closes a cycle counts for nothing:
/// cycles are for the caller to refuse. Walks without recursion, however deep the graph.
std::vector<int> NestingDepths(const std::vector<std::vector<int>>& inner);
