// The small demo shop the standalone local back end serves, so the app can be tried offline.
#pragma once

namespace kvtest {

class LocalBackend;

// Each endpoint of the demo shop is one line in demo_shop.cpp; features add theirs there.
void installDemoShop(LocalBackend& backend);

} // namespace kvtest
