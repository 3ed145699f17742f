// The shared context of the feature modules: the one confirm dialog (through
// its typed view), the host seam, the service client the composition root
// owns, and the QObject whose lifetime guards every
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
    FeatureContext(AppBridge& b, FeatureHost& h, net::ServiceClient& c)
        : dialog(b)
        , host(h)
        , client(c)
    {
    }
    AppBridgeDialogView dialog;
    FeatureHost& host;
    net::ServiceClient& client;
    QObject owner;
};

} // namespace features
