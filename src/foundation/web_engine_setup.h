// Gets the process ready for the embedded web engine; runs before the application object exists.
#pragma once

#include <sys/types.h>

namespace kv {

// What the sandbox rule did.
enum class WebEngineSandbox {
    On,            // left on, as the engine starts by default
    OffForRoot,    // turned off: the engine refuses to start as root with it on
    KeptOnForUser, // a non-root run asked for it off through the environment; that was undone
};

// Shares the OpenGL contexts, as the web views ask, and applies the sandbox rule for the
// effective user. Call once from main, before QApplication is made.
WebEngineSandbox prepareWebEngine();

// The sandbox rule alone, for a given effective user: root turns the sandbox off
// (QTWEBENGINE_DISABLE_SANDBOX=1) and writes one diagnostic line saying so; for every other user
// the sandbox stays on, whatever the environment says.
WebEngineSandbox applyWebEngineSandboxRule(uid_t effectiveUser);

} // namespace kv
