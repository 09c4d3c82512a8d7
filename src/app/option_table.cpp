/*
 * Settles the value of an option already found in the table, taking it from the argument itself or
 * from the next one.
 */
#include "app/option_table.h"

#include <utility>

namespace axiora::option_table_detail {

OptionArgument takeValue(std::span<const std::string> args, std::size_t& at, OptionArgument read,
                         bool takesValue) {
    const std::size_t equals = read.text.find('=');
    if (!takesValue) {
        read.kind =
            equals == std::string::npos ? OptionArgument::Kind::Option : OptionArgument::Kind::UnwantedValue;
        return read;
    }
    if (equals != std::string::npos) {
        // Splits at the first '=': "--a=b=c" gives "b=c", and "--a=" gives an empty value, not a
        // missing one.
        read.value = read.text.substr(equals + 1);
    } else if (at + 1 < args.size()) {
        read.value = args[++at];
    } else {
        read.kind = OptionArgument::Kind::MissingValue;
        return read;
    }
    read.kind = OptionArgument::Kind::Option;
    return read;
}

}  // namespace axiora::option_table_detail
