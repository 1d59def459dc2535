#pragma once

#include <stdexcept>

namespace tarvix::tool {

// Anything that stops tarvix-rds: its message is the one line main prints.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command line that does not say what to do; main adds the usage.
class UsageError : public ToolError {
public:
    using ToolError::ToolError;
};

}  // namespace tarvix::tool
