/*
 * The Bravik console: the shared Bravik/Gorvan console built with the Bravik profile.
 */
#include "consoles/MainWindow_Bravik.h"

MainWindow_Bravik::MainWindow_Bravik(QWidget *parent)
    : BravikGorvanConsole(BravikGorvanProfile::bravik(), parent)
{
}

MainWindow_Bravik::~MainWindow_Bravik() = default;
