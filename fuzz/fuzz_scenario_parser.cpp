// Arbitrary bytes as a scenario script: the parser must accept or refuse every line without
// crashing, name only lines that exist, and every line it accepts must read back the same from the
// text it keeps of it (the text failures are reported with).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/scenario/scenario_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fd::ParsedScenario parsed = fd::parseScenario(text, "fuzz.scenario");
    int lines = 1;
    for (char c : text) lines += c == '\n';
    int previous = 0;
    for (const auto& e : parsed.errors) {
        if (e.line < 1 || e.line > lines || e.line <= previous || e.message.empty()) std::abort();
        previous = e.line;
    }
    for (const auto& step : parsed.script.steps) {
        if (step.line < 1 || step.line > lines) std::abort();
        const fd::ParsedScenario again = fd::parseScenario(step.source);
        if (!again.ok() || again.script.steps.size() != 1) std::abort();
        const auto& same = again.script.steps[0];
        if (same.kind != step.kind || same.path != step.path || same.frames != step.frames ||
            same.expectation.kind != step.expectation.kind ||
            same.expectation.text != step.expectation.text ||
            same.expectation.negated != step.expectation.negated)
            std::abort();
    }
    return 0;
}
