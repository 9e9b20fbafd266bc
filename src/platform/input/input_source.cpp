/*
 * Merges what the sources offer in one sample into a single set of axes, buttons and keys. Unknown
 * names are dropped and logged once, while buttons and keys can only be switched on until clear().
 */
#include "platform/input/input_source.h"

#include <cmath>

#include "platform/core/log.h"

namespace fd {
namespace {

void reportUnknown(std::set<std::string, std::less<>>* reported, std::string_view kind,
                   std::string_view name) {
    if (!reported || !reported->emplace(std::string(kind) + " " + std::string(name)).second) return;
    log::warning("input: unknown " + std::string(kind) + " \"" + std::string(name) + "\" ignored");
}

}  // namespace

void InputContribution::offerAxis(std::string_view name, float value) {
    const auto i = axisIndex(name);
    if (!i) return reportUnknown(reported_, "axis", name);
    // An infinity would beat every real value, so it is dropped. After -1, an offer of 1 changes
    // nothing, as the comparison is strict.
    if (std::isfinite(value) && std::fabs(value) > std::fabs(axes_[*i])) axes_[*i] = value;
}

void InputContribution::holdButton(std::string_view name) {
    const auto i = buttonIndex(name);
    if (!i) return reportUnknown(reported_, "button", name);
    buttons_[*i] = true;
}

void InputContribution::holdKey(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Indexing the bitset past its end is undefined, so a value outside the enum is ignored.
    if (i < kKeyCount) keys_[i] = true;
}

void InputContribution::clear() {
    axes_.fill(0.0f);
    buttons_.fill(false);
    keys_.reset();
    windowLeft_ = false;
}

}  // namespace fd
