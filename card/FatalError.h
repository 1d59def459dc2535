#pragma once

#include <string>

namespace tarvix {

// Shows a failure that makes the program useless: a modal box captioned "Error" with the
// error icon and one "OK" button. Returns once the operator has closed it.
class FatalErrorBox {
public:
    virtual ~FatalErrorBox() = default;
    virtual void Show(const std::string& text) = 0;
};

// Thrown, after a fatal box was closed, to end the program at once with `status`;
// the program entry catches it. Deliberately not a std::exception, so that no handler
// meant for ordinary errors can take it for one.
struct ProgramEnd {
    int status = 0;
};

}  // namespace tarvix
