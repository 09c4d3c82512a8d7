// detect [--json]: the detection of the chosen path, and what it found, as lines or one JSON object.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/json_text.h"
#include "files.h"
#include "json_version.h"
#include "session.h"
#include "subcommands.h"

namespace axiora::cli {
namespace {

// One field of the output: its name, and its value as JSON (a number, a string or a list) and as
// text.
struct Field {
    std::string name;
    std::string json;
    std::string text;
};

// The table's texts are padded for the status bar's panes; a script gets the words alone.
std::string unpadded(std::string_view value) {
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(value.substr(first, value.find_last_not_of(' ') - first + 1));
}

Field textField(std::string name, std::string_view value) {
    const std::string words = unpadded(value);
    return {std::move(name), jsonQuoted(words), words};
}

// The model the direct path's row names, as its message names it: "TA40-PX1" of "A TA40-PX1 module
// is found". The path via the CPU learns no model.
std::optional<std::string> modelName(const ModuleIdentification& found) {
    if (found.row == nullptr) {
        return std::nullopt;
    }
    const std::string_view message = text(found.row->message);
    const std::size_t start = message.find(' ');
    const std::size_t end = message.find(" module");
    if (start == std::string_view::npos || end == std::string_view::npos || end <= start) {
        return std::nullopt;
    }
    return std::string(message.substr(start + 1, end - start - 1));
}

Field numberField(std::string name, long value) {
    const std::string digits = std::to_string(value);
    return {std::move(name), digits, digits};
}

}  // namespace

int runDetect(const Invocation& invocation, Console& console) {
    Session session(invocation.connection, console);
    const ModuleIdentification found = session.detect();
    if (!found.moduleFound()) {
        return kExitFailed;
    }
    const bool viaCpu = found.path == AccessPath::ViaCpu;
    // --slot must name a slot with a module; without it every slot found is printed.
    std::optional<int> slot;
    if (invocation.connection.slot && !session.chooseSlot(found, slot)) {
        return kExitFailed;
    }

    const ModelSelection& model = session.records().model;
    std::vector<Field> fields;
    if (invocation.json) {
        fields.push_back(numberField("version", kJsonVersion));
    }
    fields.push_back(textField("path", viaCpu ? "cpu" : "direct"));
    if (viaCpu) {
        const CpuKind cpu = found.cpu.value_or(CpuKind::Ta60);
        fields.push_back(
            textField("cpu", text(cpu == CpuKind::Ta60 ? TextId::StatusCpuTa60 : TextId::StatusCpuTc100)));
        fields.push_back(textField("module", text(TextId::KindTextPulse2)));
    } else {
        fields.push_back(textField("cpu", text(found.row->cpuTypeText)));
        fields.push_back(textField("module", text(found.row->moduleKindText)));
        if (const std::optional<std::string> name = modelName(found)) {
            fields.push_back(textField("model", *name));
        }
    }
    // The M90-PX1 names no type code of its own: the selection's code is the one in force.
    fields.push_back(numberField("type_code", model.moduleTypeCode));
    fields.push_back(textField("module_version", found.version.value_or("")));
    if (viaCpu) {
        fields.push_back(numberField("cpu_kind", static_cast<long>(found.cpu.value_or(CpuKind::Ta60))));
        std::string list = "[";
        for (const int moduleSlot : found.moduleSlots) {
            list += list.size() > 1 ? "," : "";
            list += std::to_string(moduleSlot);
        }
        list += "]";
        fields.push_back({"slots", list, slotList(found.moduleSlots)});
        if (invocation.connection.slot) {
            fields.push_back(numberField("slot", *invocation.connection.slot));
        } else if (found.moduleSlots.size() == 1) {
            fields.push_back(numberField("slot", found.moduleSlots.front()));
        }
    }

    std::string out;
    if (invocation.json) {
        out = "{";
        for (const Field& field : fields) {
            out += out.size() > 1 ? "," : "";
            out += jsonQuoted(field.name) + ":" + field.json;
        }
        out += "}\n";
    } else {
        for (const Field& field : fields) {
            out += field.name + ": " + field.text + "\n";
        }
    }
    return writeStandardOutput(out, session.messages()) ? kExitDone : kExitFailed;
}

}  // namespace axiora::cli
