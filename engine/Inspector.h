// Inspector: how a scene shows its named members to the state dump.
// A scene class overrides Layer::inspect and names each member:
//   out.node("germs[1]", germs[1]);  out.number("toolStage", toolStage);
// The globals of the game register the same way (GlobalRegistry).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Types.h"

namespace eng {

class Node;

class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void node(std::string_view name, const Node* node) = 0;  // null: dumped as null
    virtual void number(std::string_view name, double value) = 0;
    virtual void boolean(std::string_view name, bool value) = 0;
    virtual void text(std::string_view name, std::string_view value) = 0;
    virtual void point(std::string_view name, Vec2 value) = 0;
    virtual void size(std::string_view name, Size value) = 0;
    virtual void numbers(std::string_view name, const std::vector<double>& values) = 0;
    virtual void booleans(std::string_view name, const std::vector<bool>& values) = 0;

    // Arrays of node handles: "name[first]", "name[first+1]", ...
    template <class T, std::size_t N>
    void nodes(std::string_view name, T* const (&arr)[N], int first = 0) {
        for (std::size_t i = 0; i < N; ++i)
            node(std::string(name) + "[" + std::to_string(int(i) + first) + "]", arr[i]);
    }
    // Arrays the game counts from 1, with [0] unused: "name[1]", "name[2]", ...
    template <class T, std::size_t N>
    void nodesFrom1(std::string_view name, T* const (&arr)[N]) {
        for (std::size_t k = 1; k < N; ++k) node(std::string(name) + "[" + std::to_string(k) + "]", arr[k]);
    }
    template <std::size_t N>
    void pointsFrom1(std::string_view name, const Vec2 (&points)[N]) {
        for (std::size_t k = 1; k < N; ++k) point(std::string(name) + "[" + std::to_string(k) + "]", points[k]);
    }
};

}  // namespace eng
