/*
 * Starts the program: scaling is prepared before QApplication exists, and the error boxes outlive
 * RunProgram, whose result becomes the exit code.
 */
#include <QApplication>

#include "app/ErrorBoxes.h"
#include "app/Program.h"

int main(int argc, char* argv[]) {
    tarvix::PrepareScaling();
    QApplication application(argc, argv);
    tarvix::MessageErrorBoxes boxes;
    return tarvix::RunProgram(boxes);
}
