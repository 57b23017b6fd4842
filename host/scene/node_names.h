// The names of a scene's nodes, found by hash, and the lowest free number of each stem, so
// that finding a node by name and giving a new node a name of its own cost the same in a
// scene of a hundred thousand nodes as in one of ten.
#pragma once

#include "host/core/cstr.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class INode;

/// "Box001" for stem "Box" and 1, "Box1234" for 1234: the names the host numbers nodes with.
TSTR NumberedName(const TSTR& stem, int n);

class NodeNames {
public:
    /// Indexes `node` under its current name; `order` says where it stands among the scene's
    /// nodes, so that of two nodes with one name the earlier is found.
    void Add(INode* node, int order);
    /// Forgets `node`, under the name it was indexed with.
    void Remove(INode* node);
    /// Indexes `node` again under its current name.
    void Renamed(INode* node);

    bool Contains(const INode* node) const { return byNode.contains(node); }
    std::size_t Size() const { return byNode.size(); }
    /// The earliest node named `name`, or null.
    INode* Find(std::string_view name) const;
    /// The lowest n from 1 such that NumberedName(stem, n) names no node.
    int FreeNumber(const std::string& stem);

private:
    struct Entry {
        int order;
        std::string name;
    };
    void Unindex(INode* node, const Entry& entry);

    std::unordered_map<std::string, std::vector<std::pair<int, INode*>>> byName;
    std::unordered_map<const INode*, Entry> byNode;
    // For each stem asked about, a number below which every numbered name is taken.
    std::unordered_map<std::string, int> freeFrom;
};
