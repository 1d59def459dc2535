#include "app/ErrorBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>
#include <utility>

#include "app/Text8.h"
#include "card/CardFailure.h"

namespace tarvix {
namespace {

ErrorBoxes* g_boxes = nullptr;
// The failure that ended a handler, kept for the program entry.
std::exception_ptr g_handlerFailure;

// A modal box with the error icon and one OK button. Its text is plain: a message can quote
// stored data, which must show as the characters it holds, never be read as markup (which
// could even make the box load a file).
void ShowErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void MessageErrorBoxes::Show(const std::string& text) {
    ShowErrorBox(QStringLiteral("Error"), FromText8(text));
}

void MessageErrorBoxes::ShowApplicationError(const QString& text) {
    ShowErrorBox(QString::fromLatin1(kApplicationTitle), text);
}

QString ApplicationErrorText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void SetApplicationErrorBoxes(ErrorBoxes* boxes) {
    g_boxes = boxes;
}

void RunGuarded(const std::function<void()>& handler) noexcept {
    QString message;
    try {
        handler();
        return;
    } catch (const CardFailure&) {
        // The first one is the one to show; the program ends with it.
        if (!g_handlerFailure) g_handlerFailure = std::current_exception();
        QCoreApplication::exit(0);
        return;
    } catch (const std::exception& error) {
        message = FromText8(error.what());
    } catch (...) {
        message = QStringLiteral("Unexpected error");
    }
    if (g_boxes) g_boxes->ShowApplicationError(ApplicationErrorText(message));
}

void RethrowHandlerFailure() {
    if (g_handlerFailure) std::rethrow_exception(std::exchange(g_handlerFailure, nullptr));
}

}  // namespace tarvix
