// Morkalin Voice: the thin entry point. Start-up order and the program's
// state live in the shell module.
#include "shell/startup.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

int main(int argc, char** argv)
{
    // Set while this is the only thread: the audio library's look for JACK
    // devices must never start a JACK server.
    setenv("JACK_NO_START_SERVER", "1", 0);
    return run_app(argc, argv);
}
