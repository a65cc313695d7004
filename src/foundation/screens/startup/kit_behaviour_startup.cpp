// Switches the kit's behaviour on in every program that links the kit, from the application
// object's constructor. This file is linked into each such program as an object of its own, so
// it is kept even where the kit is a static library that the program does not otherwise
// reference here.
#include "foundation/screens/kit_behaviour.h"

#include <QCoreApplication>

namespace {

void installKitBehaviour() {
    kv::KitBehaviour::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installKitBehaviour)
