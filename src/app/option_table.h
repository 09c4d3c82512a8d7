// The options of a command line as a table, and the reading of one option against it: "--name",
// "--name=value", or "--name value" for an option that takes a value. The command-line tool and the
// simulated module read their options with it; each says itself which arguments are options at all,
// and what its options do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace axiora {

struct OptionArgument {
    enum class Kind {
        Option,         // a known option, with its value when it takes one
        Unknown,        // a name the table does not list
        MissingValue,   // the arguments ended before the option's value
        UnwantedValue,  // "=value" given to an option that takes none
    };
    Kind kind = Kind::Unknown;
    std::size_t row = 0;  // the option's row in the table
    std::string name;     // the name as written, without "=value"
    std::string value;
    std::string text;  // the whole argument
};

namespace option_table_detail {
OptionArgument takeValue(std::span<const std::string> args, std::size_t& at, OptionArgument read,
                         bool takesValue);
}  // namespace option_table_detail

// Reads args[at] as an option of the table, whose rows have a `name` and a `takesValue`; a value
// given as the next argument moves `at` on to it.
template <class Row>
OptionArgument readOption(std::span<const std::string> args, std::size_t& at, std::span<const Row> table) {
    OptionArgument read;
    read.text = args[at];
    read.name = read.text.substr(0, read.text.find('='));
    const auto row =
        std::find_if(table.begin(), table.end(), [&read](const Row& r) { return r.name == read.name; });
    if (row == table.end()) {
        read.kind = OptionArgument::Kind::Unknown;
        return read;
    }
    read.row = static_cast<std::size_t>(row - table.begin());
    return option_table_detail::takeValue(args, at, std::move(read), row->takesValue);
}

}  // namespace axiora
