#include "host/scene/node_names.h"

#include "host/scene/inode.h"

#include <algorithm>

TSTR NumberedName(const TSTR& stem, int n) {
    TSTR name;
    name.printf("%s%03d", stem.data(), n);
    return name;
}

void NodeNames::Add(INode* node, int order) {
    Entry entry{order, node->GetName()};
    auto& holders = byName[entry.name];
    holders.emplace_back(order, node);
    std::sort(holders.begin(), holders.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    byNode[node] = std::move(entry);
}

void NodeNames::Remove(INode* node) {
    auto it = byNode.find(node);
    if (it == byNode.end()) return;
    Unindex(node, it->second);
    byNode.erase(it);
}

void NodeNames::Renamed(INode* node) {
    auto it = byNode.find(node);
    if (it == byNode.end() || it->second.name == node->GetName()) return;
    int order = it->second.order;
    Unindex(node, it->second);
    byNode.erase(it);
    Add(node, order);
}

INode* NodeNames::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second.front().second;
}

int NodeNames::FreeNumber(const std::string& stem) {
    int& n = freeFrom.try_emplace(stem, 1).first->second;
    while (Find(NumberedName(TSTR(stem), n).str())) ++n;
    return n;
}

void NodeNames::Unindex(INode* node, const Entry& entry) {
    auto holders = byName.find(entry.name);
    if (holders != byName.end()) {
        std::erase_if(holders->second, [node](const auto& h) { return h.second == node; });
        if (holders->second.empty()) byName.erase(holders);
    }
    // The name may be a numbered one of any stem it ends in digits after: each such stem's
    // lowest free number may now be lower.
    const std::string& name = entry.name;
    std::size_t digits = 0;
    while (digits < name.size() && name[name.size() - 1 - digits] >= '0' &&
           name[name.size() - 1 - digits] <= '9')
        ++digits;
    for (std::size_t k = 3; k <= std::min<std::size_t>(digits, 9); ++k) {
        std::size_t at = name.size() - k;
        if (k > 3 && name[at] == '0') continue; // NumberedName pads to three digits only
        auto hint = freeFrom.find(name.substr(0, at));
        if (hint == freeFrom.end()) continue;
        int n = std::stoi(name.substr(at));
        if (n >= 1 && n < hint->second) hint->second = n;
    }
}
