#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace tarvix {

inline constexpr const char* kApplicationTitle = "Tarvix 2007/RDS";

// The program's two kinds of error box: the fatal "Error" box that precedes the end of the
// program, and the application's standard error box for an error raised in a handler.
class ErrorBoxes {
public:
    virtual ~ErrorBoxes() = default;
    // A failure that makes the program useless. Caption: "Error"; error icon; one OK button;
    // `text` as given, 8-bit. Returns once the operator has closed it.
    virtual void Show(const std::string& text) = 0;
    // Caption: the application title; error icon; one OK button; `text` as given.
    virtual void ShowApplicationError(const QString& text) = 0;
};

// The boxes as the operator sees them: modal message boxes showing their text as plain text.
class MessageErrorBoxes final : public ErrorBoxes {
public:
    void Show(const std::string& text) override;
    void ShowApplicationError(const QString& text) override;
};

// The standard box's text: the error's message, with "." added when its last character
// sorts above ".".
QString ApplicationErrorText(const QString& message);

// Where RunGuarded shows errors. The program entry sets it once; tests set a recorder.
void SetApplicationErrorBoxes(ErrorBoxes* boxes);

// Every entry from the toolkit (a click, a key, a signal, an activation) runs its handler
// through here. An error escaping the handler ends that handler only and is shown in the
// application's standard error box; it never reaches the toolkit's event dispatch. A failure
// that makes the program useless is no such error: it ends the message loop and waits, unshown,
// for the program entry (RethrowHandlerFailure).
void RunGuarded(const std::function<void()>& handler) noexcept;

// Throws again the failure that ended a guarded handler and the message loop, if there was one.
void RethrowHandlerFailure();

}  // namespace tarvix
