#pragma once

// ADAT strip of the Halcor console at the base sample rates: eight channel
// meters, the blocks "Input 1-8" and "Playback 1-8".

#include "strips/AdatStrip.h"

namespace Ui { class Digital; }

class Digital : public AdatStrip
{
    Q_OBJECT
public:
    explicit Digital(QWidget *parent = nullptr);
    ~Digital() override;

    void setVUMeter_ADAT5(int level) { setChannelLevel(4, level); }
    void setVUMeter_ADAT6(int level) { setChannelLevel(5, level); }
    void setVUMeter_ADAT7(int level) { setChannelLevel(6, level); }
    void setVUMeter_ADAT8(int level) { setChannelLevel(7, level); }
    void setOverload_ADAT5(bool lit) { setChannelOverload(4, lit); }
    void setOverload_ADAT6(bool lit) { setChannelOverload(5, lit); }
    void setOverload_ADAT7(bool lit) { setChannelOverload(6, lit); }
    void setOverload_ADAT8(bool lit) { setChannelOverload(7, lit); }

private:
    Ui::Digital *ui;
};
