// What the program tells the window system about itself.
#pragma once

namespace cx7::app {

// The application's title "Calvix CX 7". No display name is set: Qt would
// append it to the title of every window ("Fehler — Calvix CX 7"), and
// the windows' titles are exactly their captions.
void SetUpApplication();

}  // namespace cx7::app
