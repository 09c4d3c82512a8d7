// Writes the bash completion of axiora-cli to the file named by its argument; the build installs it.
#include <fstream>
#include <iostream>

#include "completion/bash_completion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: axiora-cli-completion FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << axiora::cli::bashCompletion();
    out.close();
    if (!out) {
        std::cerr << "Can not write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
