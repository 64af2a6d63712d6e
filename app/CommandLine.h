#pragma once
// Reads the command line: "--name value" or "--name=value". Anything it does not understand is a
// usage error with a one-line reason; nothing is guessed, cut off or wrapped.
#include <string>
#include <vector>

#include "Options.h"

class CommandLine {
public:
    struct Result {
        Options options;
        std::string error;  // the reason, when the command line is wrong
    };

    static Result Parse(const std::vector<std::string>& arguments);
    static const char* Help();
};
