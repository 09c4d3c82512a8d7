// Writes the bash completions of the package's programs into the folder named by its argument, one
// file a program, named after it; the build installs them.
#include <fstream>
#include <iostream>
#include <string>

#include "completion/bash_completion.h"
#include "completion/program_completions.h"

namespace {

bool writeFile(const std::string& path, const std::string& script) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << script;
    out.close();
    if (!out) {
        std::cerr << "Can not write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: axiora-cli-completion FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = writeFile(folder + "/axiora-cli", axiora::cli::bashCompletion()) &&
                         writeFile(folder + "/axiora", axiora::cli::programCompletion()) &&
                         writeFile(folder + "/axiora-sim", axiora::cli::simCompletion());
    return written ? 0 : 1;
}
