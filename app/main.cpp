#include <QApplication>

#include "ErrorBoxes.h"
#include "Program.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tarvix::MessageErrorBoxes boxes;
    return tarvix::RunProgram(boxes);
}
