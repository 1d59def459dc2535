// The panel's own program entry with error boxes that print their text and return at
// once, as if the operator had pressed OK, so tests can run the program unattended.
#include <QApplication>
#include <cstdio>

#include "app/Program.h"

namespace {

class PrintingBoxes final : public tarvix::ErrorBoxes {
public:
    void Show(const std::string& text) override { std::printf("box: %s\n", text.c_str()); }
    void ShowApplicationError(const QString& text) override {
        std::printf("error: %s\n", text.toLatin1().constData());
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    tarvix::PrepareScaling();
    QApplication application(argc, argv);
    PrintingBoxes boxes;
    const int status = tarvix::RunProgram(boxes);
    std::printf("exit: %d\n", status);
    return status;
}
