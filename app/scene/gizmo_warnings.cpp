#include "app/scene/gizmo_warnings.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

class GizmoFields {
public:
    GizmoFields(const JsonValue& item, IVelorinParams& params)
        : item(item), params(item.Find("params")), described(params) {}

    ParamInfo Info(int index) const {
        ParamInfo info;
        described.GetParamInfo(index, info);
        return info;
    }

    /// The member the scene gives parameter `key` in, or null.
    const JsonValue* Member(const std::string& key) const {
        return params ? params->Find(key) : nullptr;
    }

    /// Where to blame parameter `key` at `t`: its key at `t` when it is animated, else its
    /// member, else the gizmo's parameters or the gizmo itself.
    const JsonValue& FieldAt(const std::string& key, TimeValue t) const {
        const JsonValue* member = Member(key);
        if (!member) return Whole();
        if (member->Type() == JsonType::ARRAY)
            for (const JsonValue& k : member->GetArray())
                if (k.GetArray()[0].GetInt() == t) return k.GetArray()[1];
        return *member;
    }

    bool Animated(const std::string& key) const {
        const JsonValue* member = Member(key);
        return member && member->Type() == JsonType::ARRAY;
    }

    const JsonValue& Whole() const { return params ? *params : item; }

    int NumParams() const { return described.NumParamInfos(); }

private:
    const JsonValue& item;
    const JsonValue* params;
    IVelorinParams& described;
};

std::string ZeroSize(const GizmoFields& fields, const std::string& subject) {
    std::string sizes;
    const JsonValue* first = nullptr;
    for (int i = 0; i < fields.NumParams(); ++i) {
        ParamInfo info = fields.Info(i);
        if (!info.isSize) continue;
        sizes += (sizes.empty() ? "" : ", ") + Quoted(info.key.str());
        if (!first) first = fields.Member(info.key.str());
    }
    const JsonValue& at = first ? *first : fields.Whole();
    return at.Fault(subject + "zero size, it has no effect", "expected sizes above 0: " + sizes)
        .what();
}

std::string Changed(const GizmoFields& fields, const std::string& subject, const ParamNote& note) {
    ParamInfo info = fields.Info(note.param);
    std::string reason;
    if (note.value > info.useMax)
        reason = "above " + Number(info.useMax);
    else if (info.useAtLeast >= 0 && note.used > std::max(note.value, info.useMin))
        reason = "below " + fields.Info(info.useAtLeast).key.str() + " " + Number(note.used);
    else
        reason = "below " + Number(info.useMin);
    const std::string& key = info.key.str();
    std::string when = fields.Animated(key) ? " at time " + std::to_string(note.time) : "";
    return fields.FieldAt(key, note.time)
        .Fault(subject + key + " " + Number(note.value) + when + " is " + reason + ", used as " +
               Number(note.used))
        .what();
}

std::string NoiseWithoutSize(const GizmoFields& fields, const std::string& subject,
                             const ParamNote& note) {
    const std::string key = fields.Info(note.param).key.str();
    return fields.FieldAt(key, note.time)
        .Fault(subject + "noise with " + key + " " + Number(note.value) +
               " has no pattern, it has no effect")
        .what();
}

} // namespace

std::vector<std::string> GizmoSettingWarnings(const JsonValue& item, const std::string& name,
                                              IVelorinParams& params) {
    GizmoFields fields(item, params);
    const std::string subject = "gizmo " + Quoted(name) + ": ";
    std::vector<std::string> warnings;
    for (const ParamNote& note : params.CheckSettings()) {
        switch (note.kind) {
        case PARAM_NOTE_NO_REACH:
            warnings.push_back(ZeroSize(fields, subject));
            break;
        case PARAM_NOTE_CHANGED:
            warnings.push_back(Changed(fields, subject, note));
            break;
        case PARAM_NOTE_NOISE_WITHOUT_SIZE:
            warnings.push_back(NoiseWithoutSize(fields, subject, note));
            break;
        }
    }
    return warnings;
}
