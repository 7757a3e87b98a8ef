// What a conversion stops with: one line for the person, naming the file
// (and the feature or figure) it is about.
#pragma once

#include <stdexcept>
#include <string>

struct ConvertError : std::runtime_error {
    explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};
