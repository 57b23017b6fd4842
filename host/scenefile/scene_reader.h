// Reading a scene file: every object created through the class registry and loaded, then all
// references restored, then the nodes added to the scene; or, on any fault, nothing at all.
#pragma once

#include "host/scenefile/scene_file.h"

/// Longest chain of references a scene file may make (a map whose sub-map has a sub-map...).
/// Freeing, change notices and evaluation follow references recursively, so a chain far
/// longer than any scene needs would overflow the stack.
inline constexpr int MAX_REFERENCE_DEPTH = 1000;

/// Reads the scene file in `bytes` and adds its nodes to the scene. Objects of classes that
/// no loaded module provides are left out (their references stay empty), each class named
/// once in `report.warnings`. IO_ERROR for a malformed file or an object whose Load fails,
/// with `report.error` and `report.offset` saying what and where; then every object made so
/// far is freed, `out` is untouched and the scene is as it was.
IOResult ReadScene(std::span<const unsigned char> bytes, LoadedScene& out, SceneLoadReport& report);
