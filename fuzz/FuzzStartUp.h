// What the fuzz targets start with. Every target is built with FuzzStartUp.cpp, the sanitizers'
// settings; a target whose code under test is made of Qt widgets also calls
// StartOffscreenApplication from its LLVMFuzzerInitialize.
#pragma once

#include <QApplication>
#include <QtGlobal>

// Widgets need an application; the offscreen platform lets the target run without an X server, as
// long as it shows no window. The application lives as long as the process.
inline void StartOffscreenApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
}
