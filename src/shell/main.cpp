// Morkalin Voice: the thin entry point. Start-up order and the program's
// state live in the shell module.
#include "shell/startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

int main(int argc, char** argv)
{
    return run_app(argc, argv);
}
