// The files of the commands: the document (".pls", loaded and saved as Open and Save do, a failed
// save leaving the previous file whole) and text files (CSV), written the same way: whole or not at
// all. A failure shows its message naming the file.
#pragma once

#include <optional>
#include <string>

#include "data/axis_data_set.h"
#include "interfaces/user_messages.h"

namespace axiora::cli {

bool loadDocument(const std::string& path, AxisDataSet& data, UserMessages& messages);
bool saveDocument(const std::string& path, const AxisDataSet& data, UserMessages& messages);

std::optional<std::string> readTextFile(const std::string& path, UserMessages& messages);
bool writeTextFile(const std::string& path, const std::string& text, UserMessages& messages);

}  // namespace axiora::cli
