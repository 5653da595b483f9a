/*
 * Gorvan console window: the shared Bravik/Gorvan console built with the Gorvan profile.
 */
#include "consoles/MainWindow_Gorvan.h"

MainWindow_Gorvan::MainWindow_Gorvan(QWidget *parent)
    : BravikGorvanConsole(BravikGorvanProfile::gorvan(), parent)
{
}

MainWindow_Gorvan::~MainWindow_Gorvan() = default;
