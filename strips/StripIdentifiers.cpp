/*
 * Registers the strip identifier enums by name with Qt's meta-type system.
 */
#include "strips/StripIdentifiers.h"

void registerStripIdentifierTypes()
{
    qRegisterMetaType<PButton_ID>("PButton_ID");
    qRegisterMetaType<Pusgbar_ID>("Pusgbar_ID");
    qRegisterMetaType<OUTmode_type>("OUTmode_type");
    qRegisterMetaType<OUTmode_type_Gorvan>("OUTmode_type_Gorvan");
    qRegisterMetaType<OUTmode_type_Halcor>("OUTmode_type_Halcor");
}
