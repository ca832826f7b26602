// The set of enabled commands 0-255; commands from 256 up are always enabled.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

// Keeps one bit per command, all set at first, so a command works until it is disabled. Enabling
// or disabling a number above 255 does nothing, and two sets compare equal when all their bits
// agree.
class TCommandSet {
public:
    TCommandSet() { bits_.set(); }
    // The range check comes first because test throws for a position outside the set.
    bool Has(uint16_t command) const { return command > 255 || bits_.test(command); }
    void Enable(uint16_t command) {
        if (command <= 255) bits_.set(command);
    }
    void Disable(uint16_t command) {
        if (command <= 255) bits_.reset(command);
    }
    void Enable(std::initializer_list<uint16_t> commands) {
        for (auto c : commands) Enable(c);
    }
    void Disable(std::initializer_list<uint16_t> commands) {
        for (auto c : commands) Disable(c);
    }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::bitset<256> bits_;
};
