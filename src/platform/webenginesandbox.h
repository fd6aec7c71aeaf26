#pragma once
// The web engine's sandbox refuses to run for the superuser, and its refusal ends the whole process.
// The program's web views show only pages the program writes itself, so for the superuser the engine
// runs without its sandbox.

namespace platform {

// For the superuser, turns the web engine's sandbox off unless the environment already says how it
// runs (QTWEBENGINE_DISABLE_SANDBOX). Must run before the application object is built; true when
// it turned the sandbox off.
bool turnWebEngineSandboxOffForSuperuser();

// Says on the standard error that the web views run without the sandbox. Once the application object
// exists (the text is localised).
void tellWebEngineSandboxOff();

} // namespace platform
