// Faults on demand: which requests they strike (by number or by kind) and what they do to a reply on
// its way back. A NAK fault is the module refusing (the request is not carried out); every other
// fault is trouble on the line (the request is carried out, its reply goes astray).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/sim_config.h"

namespace axiora::sim {

class FaultInjector {
  public:
    void add(const FaultRule& rule) { rules_.push_back(rule); }
    void clear() { rules_.clear(); }
    const std::vector<FaultRule>& rules() const { return rules_; }

    // The faults that strike request `number` of `kind`, in the order of their rules. Each strike
    // uses up one of its rule's times; a rule whose times are used up is dropped.
    std::vector<Fault> strike(std::uint64_t number, RequestKind kind);

  private:
    std::vector<FaultRule> rules_;
};

// A reply as it goes onto the line: its bytes and a delay before each of them.
struct Delivery {
    std::vector<std::uint8_t> bytes;
    std::uint32_t perByteDelayMs = 0;
};

// Applies the line faults (all but Nak) to a reply, in order.
Delivery applyLineFaults(std::vector<std::uint8_t> reply, std::span<const Fault> faults);

// "nak:33", "slow:20", ... as the options write them.
std::string describeFault(const Fault& fault);
std::string describeRule(const FaultRule& rule);

}  // namespace axiora::sim
