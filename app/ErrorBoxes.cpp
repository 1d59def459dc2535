#include "ErrorBoxes.h"

#include <QMessageBox>
#include <exception>

#include "Text8.h"

namespace tarvix {
namespace {

ErrorBoxes* g_boxes = nullptr;

}  // namespace

void MessageErrorBoxes::Show(const std::string& text) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"), FromText8(text), QMessageBox::Ok);
}

void MessageErrorBoxes::ShowApplicationError(const QString& text) {
    QMessageBox::critical(nullptr, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok);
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
    } catch (const std::exception& error) {
        message = FromText8(error.what());
    } catch (...) {
        message = QStringLiteral("Unexpected error");
    }
    if (g_boxes) g_boxes->ShowApplicationError(ApplicationErrorText(message));
}

}  // namespace tarvix
