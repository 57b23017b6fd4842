// A scene holding one of everything the module makes, built through the module's own code and
// saved as the host saves it: what damage tests take apart and fuzz seeds start from.
#pragma once

#include "host/core/reference_maker.h"
#include "host/scenefile/scene_file.h"

#include <utility>
#include <vector>

class GizmoBlendMap;
class GizmoBlendMtl;
class INode;
class IParamBlock;
class StdMat;

/// In the current host's scene:
///   "Ball"  sphere, radii 10 to 30, fractal noise, its start radius and intensity keyed
///   "Crate" box 20 x 40 x 30 with falloff 10 and a shell, turned about Z
///   "Post"  cylinder, turbulence in gizmo space, scaled threshold
///   "Field" blend map on Ball, (empty), Post: three slots, the middle one emptied
///   "Green" standard material showing the map as its diffuse map
///   "Blend" blend material: five slots, Green in slot 2, slots 1 and 3 disabled, slots 2 and
///           4 named, entries Crate:1 (freed), Ball:2, Post:2
/// The roots are freed with the fixture; the nodes stay in the scene for the caller's reset.
class ModuleDemoScene {
public:
    ModuleDemoScene();
    ~ModuleDemoScene();
    ModuleDemoScene(const ModuleDemoScene&) = delete;
    ModuleDemoScene& operator=(const ModuleDemoScene&) = delete;

    /// What a host saves of it: the three nodes, the roots Blend, Field, Green and one empty
    /// root, and a few application bytes.
    SceneContents Contents() const;
    /// The scene file of Contents(); empty if the writer refused it.
    std::vector<unsigned char> SaveFile() const;

    INode* ballNode;
    INode* crateNode;
    INode* postNode;
    IParamBlock* ballBlock;
    GizmoBlendMap* field;
    StdMat* green;
    GizmoBlendMtl* blend;

private:
    std::vector<std::pair<ReferenceTarget*, MakerWatch>> roots;
};

/// Offers the linked module's classes to the class directory, as the loader would for a
/// loaded module, until destroyed.
class LinkedModuleClasses {
public:
    LinkedModuleClasses();
    ~LinkedModuleClasses();
    LinkedModuleClasses(const LinkedModuleClasses&) = delete;
    LinkedModuleClasses& operator=(const LinkedModuleClasses&) = delete;
};
