#pragma once

#include <memory>
#include <string>
#include <utility>

namespace tarvix {

// A failure that makes the program useless: the library is missing or of a wrong version, or
// no card answers. The program entry alone shows its text, in the fatal "Error" box, and then
// ends the program. What the failure holds (the library, or the card object that loaded it)
// goes only with the failure, so it is still there while the box is up.
// Deliberately not a std::exception, so that no handler meant for ordinary errors can take it
// for one.
class CardFailure {
public:
    explicit CardFailure(std::string text, std::shared_ptr<const void> heldUntilShown = nullptr)
        : text_(std::move(text)), heldUntilShown_(std::move(heldUntilShown)) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::shared_ptr<const void> heldUntilShown_;
};

}  // namespace tarvix
