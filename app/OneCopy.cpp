/*
 * Settles at start-up whether this process goes on or ends at once, and lets the copy that goes on
 * answer later starts. The outcome of the claim becomes either the running copy, which the caller
 * then owns, or an exit status. The kept copy is afterwards given a listener that passes each
 * request to the window's thread.
 */
#include "app/OneCopy.h"

#include <QMetaObject>
#include <cstdio>
#include <system_error>

#include "app/Text8.h"
#include "app/TfoMain.h"

namespace tarvix {
namespace {

// Merges lambdas into one callable, so that std::visit chooses a branch by the type the claim
// holds; a type that no branch accepts fails to compile.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

void Say(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", kApplicationTitle, line.c_str());
    std::fflush(stderr);
}

}  // namespace

std::variant<std::unique_ptr<RunningCopy>, int> ClaimRunningCopyOrHandOver(ErrorBoxes& boxes) {
    using Result = std::variant<std::unique_ptr<RunningCopy>, int>;
    StartClaim claim;
    try {
        claim = ClaimRunningCopy();
    } catch (const std::system_error& error) {
        // Without the lock nothing keeps a second copy off the card: do not start.
        boxes.ShowApplicationError(ApplicationErrorText(FromText8(error.what())));
        return Result{1};
    }
    // The claim is visited as an lvalue, so the first branch can move the ownership out of it.
    return std::visit(
        Overloaded{
            [](std::unique_ptr<RunningCopy>& copy) { return Result{std::move(copy)}; },
            [](ShowedRunningCopy) {
                Say("already running; showed the running copy's window");
                return Result{0};
            },
            [&boxes](RunningInAnotherSession) {
                boxes.ShowApplicationError(
                    ApplicationErrorText(QString::fromLatin1(kApplicationTitle) +
                                         QStringLiteral(" is already running in another session")));
                return Result{0};
            },
            [](const RunningCopyNotAnswering& notAnswering) {
                Say(notAnswering.reason);
                return Result{1};
            },
        },
        claim);
}

void ShowWindowOnRequest(RunningCopy& copy, TfoMain& window) {
    copy.Listen([&copy, &window] {
        // Queued to the window's thread; dropped unrun if the window goes first.
        QMetaObject::invokeMethod(
            &window,
            [&copy, &window] {
                // RunGuarded lets no error out, so Shown() is called even when the handler failed.
                RunGuarded([&window] { window.VrTrayIcon2DblClick(&window); });
                copy.Shown();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace tarvix
