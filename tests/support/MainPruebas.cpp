// Test programs run with a real QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "compartidas/Registro.h"
#include "platform/FechasTecleables.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    korva::InstalaServiciosCompartidos();
    korva::InstalaFechasTecleables();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
