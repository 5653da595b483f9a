#pragma once

// A firmware flasher driver for tests that writes nothing and only counts
// the flashes it was asked to start. `starts` must outlive the flasher's use.

#include "dialogs/FirmwareFlasher.h"

#include <QString>

inline void installCountingFlasher(int &starts)
{
    FirmwareFlasher::Driver driver;
    driver.start = [&starts](const QString &, unsigned) {
        ++starts;
        return 0;
    };
    driver.progress = [] { return 0; };
    driver.end = [] {};
    FirmwareFlasher::setDriver(driver);
}
