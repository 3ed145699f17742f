// Morkalin Voice: the thin entry point. Start-up order and the program's
// state live in the app module; the screenshot reviews sit on top of it.
#include "app/startup.h"
#include "ui_review/review.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <malloc.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

int main(int argc, char** argv)
{
    // Set while this is the only thread: the audio library's look for JACK
    // devices must never start a JACK server.
    setenv("JACK_NO_START_SERVER", "1", 0);
    // Blocks of 8 MiB and more (the map picture and its decoding) are mapped
    // apart and go back to the system when freed. Left to itself, the
    // allocator raises this threshold after the first such block is freed
    // and keeps the later ones in its heaps, resident for good.
    mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
    return run_app(argc, argv, [](AppState& s) { ui_review::review_setup(s); });
}
