// One side's records of the references between makers and targets: for each object on the
// other side, the reference indices between the two, in the order the objects first met.
// Finding an object's record is a hash lookup, so that a maker holding many references (the
// scene, a map of many gizmos), or a target many makers hold, pays the same per reference as
// one with a few.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

template <class T>
class RefRecords {
public:
    struct Record {
        T* object = nullptr; // null once removed
        std::vector<int> indices;
    };

    /// The number of objects recorded.
    std::size_t Size() const { return live; }
    bool Empty() const { return live == 0; }

    /// The indices recorded for `object`; null when there are none.
    const std::vector<int>* IndicesOf(const T* object) const {
        auto it = positions.find(object);
        return it == positions.end() ? nullptr : &records[it->second].indices;
    }
    int CountOf(const T* object) const {
        const std::vector<int>* indices = IndicesOf(object);
        return indices ? static_cast<int>(indices->size()) : 0;
    }

    /// Records one more reference with `object`, through `index`. When memory runs out the
    /// records are as they were and std::bad_alloc passes on.
    void Add(T* object, int index) {
        if (auto it = positions.find(object); it != positions.end()) {
            records[it->second].indices.push_back(index);
            return;
        }
        records.push_back({object, {index}});
        try {
            positions.emplace(object, records.size() - 1);
        } catch (...) {
            records.pop_back();
            throw;
        }
        ++live;
    }

    /// Forgets one reference with `object`: the one through `index` when recorded, else the
    /// latest. False when `object` has none.
    bool Remove(const T* object, int index) {
        auto it = positions.find(object);
        if (it == positions.end()) return false;
        Record& record = records[it->second];
        auto at = std::find(record.indices.begin(), record.indices.end(), index);
        if (at == record.indices.end()) at = record.indices.end() - 1;
        record.indices.erase(at);
        if (record.indices.empty()) Drop(it);
        return true;
    }

    /// Forgets every reference with `object`.
    void RemoveAll(const T* object) {
        if (auto it = positions.find(object); it != positions.end()) Drop(it);
    }

    /// Calls `visit` with every object recorded, in the order they were first met.
    template <class Visit>
    void ForEachObject(const Visit& visit) const {
        for (const Record& record : records)
            if (record.object) visit(record.object);
    }

    /// The objects recorded, in the order they were first met.
    std::vector<T*> Objects() const {
        std::vector<T*> objects;
        objects.reserve(live);
        for (const Record& record : records)
            if (record.object) objects.push_back(record.object);
        return objects;
    }

    /// Every record, in the order the objects were first met, emptying this; a record whose
    /// object is null was removed. Allocates nothing, so destructors may call it while memory
    /// runs out.
    std::vector<Record> Take() {
        std::vector<Record> taken = std::move(records);
        records.clear();
        positions.clear();
        live = 0;
        return taken;
    }

private:
    void Drop(typename std::unordered_map<const T*, std::size_t>::iterator it) {
        records[it->second] = {};
        positions.erase(it);
        --live;
        // Removed records are squeezed out once they outnumber the live ones, so the list
        // stays within twice the objects recorded and removal stays constant time on average.
        if (records.size() > 2 * live + 8) Compact();
    }

    // In place, allocating nothing.
    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!records[i].object) continue;
            if (kept != i) {
                records[kept] = std::move(records[i]);
                positions.find(records[kept].object)->second = kept;
            }
            ++kept;
        }
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept), records.end());
    }

    std::vector<Record> records;
    std::unordered_map<const T*, std::size_t> positions;
    std::size_t live = 0;
};
