// The shared context of the feature modules: the one confirm dialog (through
// its typed view), the host seam, and the QObject whose lifetime guards every
// result on its way back to the UI thread. Each module writes its own members
// of the AppBridge through the view it is built with.
#pragma once

#include "bridge/appbridge_views.h"
#include "features/host.h"
#include "net/client.h"

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcFeatures)

namespace features {

struct FeatureContext
{
    FeatureContext(AppBridge& b, FeatureHost& h)
        : dialog(b)
        , host(h)
    {
    }
    AppBridgeDialogView dialog;
    FeatureHost& host;
    QObject owner;
};

} // namespace features
