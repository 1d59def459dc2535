#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/ErrorBoxes.h"
#include "app/Text8.h"

namespace tarvix::test {

// Error boxes that record their texts instead of waiting for the operator, and register
// themselves as the application's boxes for their lifetime.
class RecordingErrorBoxes final : public ErrorBoxes {
public:
    RecordingErrorBoxes() { SetApplicationErrorBoxes(this); }
    RecordingErrorBoxes(const RecordingErrorBoxes&) = delete;
    RecordingErrorBoxes& operator=(const RecordingErrorBoxes&) = delete;
    ~RecordingErrorBoxes() override { SetApplicationErrorBoxes(nullptr); }

    void Show(const std::string& text) override { fatal.push_back(text); }
    void ShowApplicationError(const QString& text) override {
        application.push_back(ToText8(text));
    }

    std::vector<std::string> fatal;
    std::vector<std::string> application;  // 8-bit texts, as the program holds them
};

}  // namespace tarvix::test
