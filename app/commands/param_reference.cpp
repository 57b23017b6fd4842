#include "app/commands/param_reference.h"

#include "api/velorin_params.h"
#include "app/base/text_table.h"
#include "host/core/class_desc.h"
#include "host/core/param_block.h"
#include "host/core/param_dimension.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string Joined(const std::vector<TSTR>& words) {
    std::string text;
    for (const TSTR& word : words) text += (text.empty() ? "" : ", ") + word.str();
    return text;
}

// An instance made only to be described, freed on leaving.
struct Freed {
    void operator()(ReferenceTarget* target) const { target->DeleteThis(); }
};
using Instance = std::unique_ptr<ReferenceTarget, Freed>;

IParamBlock* BlockOf(ReferenceTarget& target) {
    for (int i = 0; i < target.NumRefs(); ++i)
        if (auto* block = dynamic_cast<IParamBlock*>(target.GetReference(i))) return block;
    return nullptr;
}

const char* TypeText(ParamValueKind kind) {
    switch (kind) {
    case PARAM_VALUE_FLOAT:
        return "float";
    case PARAM_VALUE_SWITCH:
        return "switch";
    case PARAM_VALUE_CHOICE:
        return "choice";
    case PARAM_VALUE_COLOR:
        return "color";
    }
    return "?";
}

/// The value a new instance starts with, written as a scene gives it.
std::string DefaultText(IParamBlock& block, int index, const ParamInfo& info) {
    Interval valid = FOREVER;
    if (info.kind == PARAM_VALUE_COLOR) {
        Color c;
        block.GetValue(index, 0, c, valid);
        std::string text = "[";
        text += Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + "]";
        return text;
    }
    if (info.kind == PARAM_VALUE_FLOAT) {
        float v = 0.0f;
        block.GetValue(index, 0, v, valid);
        return Number(v);
    }
    int v = 0;
    block.GetValue(index, 0, v, valid);
    if (info.kind == PARAM_VALUE_SWITCH) return v ? "true" : "false";
    return v >= 0 && v < static_cast<int>(info.choices.size())
               ? info.choices[static_cast<std::size_t>(v)].str()
               : std::to_string(v);
}

std::string RangeText(const ParamInfo& info) {
    switch (info.kind) {
    case PARAM_VALUE_SWITCH:
        return "false, true";
    case PARAM_VALUE_CHOICE:
        return Joined(info.choices);
    case PARAM_VALUE_COLOR:
        return Number(info.uiMin) + " to " + Number(info.uiMax) + " each";
    case PARAM_VALUE_FLOAT:
        break;
    }
    return Number(info.uiMin) + " to " + Number(info.uiMax);
}

std::string DimensionText(ParamDimension* dim) {
    switch (dim ? dim->DimensionType() : DIM_CUSTOM) {
    case DIM_WORLD:
        return "world";
    case DIM_COLOR255:
        return "color";
    case DIM_CUSTOM:
        break;
    }
    return "none";
}

/// What evaluation makes of a stored value, from the use bounds.
std::string UseText(const ParamInfo& info, const std::vector<ParamInfo>& all) {
    std::string text;
    bool low = std::isfinite(info.useMin), high = std::isfinite(info.useMax);
    if (low && high)
        text = Number(info.useMin) + " to " + Number(info.useMax);
    else if (low)
        text = "at least " + Number(info.useMin);
    else if (high)
        text = "at most " + Number(info.useMax);
    if (info.useAtLeast >= 0 && info.useAtLeast < static_cast<int>(all.size())) {
        text += text.empty() ? "at least " : ", at least ";
        text += all[static_cast<std::size_t>(info.useAtLeast)].key.str();
    }
    if (info.kind == PARAM_VALUE_COLOR && !text.empty()) text += " each";
    return text.empty() ? "as stored" : text;
}

void PrintClass(ClassDesc& desc, std::ostream& out) {
    const std::string name = desc.ClassName() ? desc.ClassName() : "(no name)";
    Instance instance(static_cast<ReferenceTarget*>(desc.Create(FALSE)));
    auto* params =
        instance ? static_cast<IVelorinParams*>(instance->GetInterface(VELORIN_PARAMS_INTERFACE))
                 : nullptr;
    IParamBlock* block = instance ? BlockOf(*instance) : nullptr;
    if (!params || !block) {
        out << name << ": no parameter block\n";
        return;
    }
    std::vector<ParamInfo> infos(static_cast<std::size_t>(params->NumParamInfos()));
    for (int i = 0; i < params->NumParamInfos(); ++i)
        params->GetParamInfo(i, infos[static_cast<std::size_t>(i)]);

    out << name << ": " << infos.size() << " parameters\n";
    std::vector<TextRow> rows{{"Index", "Name", "Type", "Default", "UI range", "Animates",
                               "Dimension", "Used as", "Meaning"}};
    for (int i = 0; i < static_cast<int>(infos.size()); ++i) {
        const ParamInfo& info = infos[static_cast<std::size_t>(i)];
        const ParamBlockDescID* layout = block->GetDesc(i);
        rows.push_back(
            {std::to_string(i), info.key.str(), TypeText(info.kind), DefaultText(*block, i, info),
             RangeText(info), layout && layout->animatable ? "yes" : "no",
             DimensionText(block->GetParamDim(i)), UseText(info, infos), info.meaning.str()});
    }
    PrintTable(rows, out);
}

} // namespace

void PrintParamReference(const std::vector<ClassDesc*>& classes, std::ostream& out) {
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (i) out << '\n';
        PrintClass(*classes[i], out);
    }
}
